// The business steps: new document, modification, storno, Mégse, closing,
// the stock toggle, the work table and the per-document lock.
#include <QDir>

#include <functional>

#include "bizonylat_fixture.h"
#include "documents/dokumentum_zar.h"

namespace documents::testing {
namespace {

// Drives the document steps through whole invoices and reads back stored items and the scratch
// directory's files.
class Lepesek : public BizonylatTest {
protected:
    // A new invoice of the lines, stored.
    TMentes UjSzamla(const TTetelek& sorok, const QString& vevo = QStringLiteral("00001")) {
        // Uj returns an empty string when a new document may start; any other text is a refusal
        // message, as with Javitas and Storno.
        EXPECT_EQ(lepesek->Uj(), "");
        lepesek->Beallit(QStringLiteral("AVKOD"), vevo);
        // Work rows are filled from 1 in the order of the lines.
        for (size_t i = 0; i < sorok.size(); ++i) Sor(static_cast<int>(i) + 1, sorok[i]);
        return lepesek->Mentes();
    }
    QStringList Cikkek(const QString& kod) {
        QStringList out;
        for (const TTetelSor& s : TaroltTetelek(*tet, kod)) out << s.cikkszam;
        return out;
    }
    // The items of kod as the KOD tag orders them (no sorting).
    QStringList KodSorrendben(const QString& kod) {
        QStringList out;
        // Seeks the first item of kod on the KOD tag and walks while KOD still matches, so equal
        // keys appear in the tag's own order. If the seek fails, the loop never runs.
        tet->SetOrderTo(1);
        for (bool van = tet->FindExact(kod); van && !tet->Eof() && Mezo(*tet, "KOD") == kod; tet->Next())
            out << Mezo(*tet, "CIKKSZAM");
        return out;
    }
    // Every file of the scratch directory with its bytes.
    std::map<QString, QByteArray> Fajlok() {
        std::map<QString, QByteArray> out;
        for (const QString& f : QDir(path("")).entryList(QDir::Files))
            if (!f.startsWith(QLatin1String("mktetwork")) && !f.contains(QLatin1Char('@'))) out[f] = Fajl(path(f));
        return out;
    }
};

TEST_F(Lepesek, NewInvoiceIsNumberedTotalledStoredAndPosted) {
    // Line A: 3 pieces at 1234.50 with a 10% discount. Its net is 3 × 1234.5 × 0.9 = 3333.15, and
    // line B adds 2 × 500 = 1000, giving SZAMLFT 4333.15. VAT is 3333.15 × 0.25 + 1000 × 0.05 =
    // 883.2875.
    TTetelSor a = Tetel("A", 3, 0, 25);
    a.tegysegar = 1234.50;
    a.kedvezmeny = 10;
    KedvezmenyAlkalmaz(a);
    const TMentes m = UjSzamla({a, Tetel("B", 2, 500, 5, false)});
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    // With SZAMLASZAM at 00000 and the year 2006, the first invoice is 2006-00001, and kod and
    // szlszam agree.
    EXPECT_EQ(m.kod, "2006-00001");
    EXPECT_EQ(m.szlszam, "2006-00001");
    ASSERT_TRUE(fej->FindExact(m.kod));
    EXPECT_NEAR(Szam(*fej, "SZAMLFT"), 4333.15, 1e-9);
    EXPECT_NEAR(Szam(*fej, "AFA_ERTEK"), 883.29, 1e-9) << "883.2875 stored to two decimals";
    EXPECT_EQ(Mezo(*fej, "FIZMOD"), "Készpénz");
    // UIKOD comes from rt.dolgozoKod, set to 001 in the fixture.
    EXPECT_EQ(Mezo(*fej, "UIKOD"), "001");
    EXPECT_EQ(fej->FieldByName(QStringLiteral("TELJESITVE"))->AsDate(), QDate::currentDate()) << "cash: paid";
    EXPECT_EQ(Cikkek(m.kod), (QStringList{"A", "B"}));
    ASSERT_TRUE(tet->FindExact(m.kod));
    // Exactly one posting, and not a reversal.
    ASSERT_EQ(konyveles->hivasok.size(), 1u);
    EXPECT_FALSE(konyveles->hivasok[0].visszavetel);
    EXPECT_EQ(konyveles->hivasok[0].sorok.size(), 2u) << "the kind's posting picks the stock lines";

    // Numbering continues from the stored counter.
    const TMentes m2 = UjSzamla({Tetel("C", 1, 10, 25)});
    EXPECT_EQ(m2.kod, "2006-00002");
    EXPECT_EQ(m2.szlszam, "2006-00002");
}

TEST_F(Lepesek, WorkTableKeepsLineOrderTextLinesAndEightyRows) {
    TTetelSor szoveg;
    szoveg.nev = QStringLiteral("_megjegyzés sor");
    TTetelSor ures = Tetel("X", 0, 10, 25);  // quantity 0, no "_": not written
    TTetelek sorok{Tetel("C", 1, 1, 25), szoveg, ures, Tetel("A", 2, 1, 25), Tetel("B", 3, 1, 25)};
    const TMentes m = UjSzamla(sorok);
    ASSERT_TRUE(m.tarolva);
    // Items keep work-table line order, including the text line with no article number. The
    // zero-quantity line X is left out.
    EXPECT_EQ(Cikkek(m.kod), (QStringList{"C", "", "A", "B"}));
    EXPECT_EQ(KodSorrendben(m.kod), (QStringList{"C", "", "A", "B"})) << "the KOD tag itself";
    // Rebuilding the tag must not reorder items that share one KOD.
    tet->Reindex();
    EXPECT_EQ(Cikkek(m.kod), (QStringList{"C", "", "A", "B"})) << "after a reindex";
    EXPECT_EQ(KodSorrendben(m.kod), (QStringList{"C", "", "A", "B"})) << "the KOD tag after a reindex";

    // A full document: 80 lines, no 81st row.
    TTetelek tele;
    for (int i = 1; i <= kSorok; ++i) tele.push_back(Tetel(QStringLiteral("T%1").arg(i), 1, 1, 25));
    const TMentes m80 = UjSzamla(tele);
    EXPECT_EQ(TaroltTetelek(*tet, m80.kod).size(), 80u);
    fej->FindExact(m80.kod);
    // Modifying the 80-line document loads every item into the work table; Megse then abandons it
    // without posting.
    ASSERT_EQ(lepesek->Javitas(), "");
    EXPECT_EQ(work->RecordCount(), kSorok);
    lepesek->Megse();
}

// An invoice of 85 lines (stored by an older program or by hand) does not
// fit the 80-row item form: modifying or cancelling it would keep only 80.
TEST_F(Lepesek, ADocumentLongerThanTheItemFormIsNeitherModifiedNorCancelled) {
    // The header and its 85 items are written by separate components, bypassing the steps.
    Feltolt("mszkifej.dbf", {{{"KOD", "2006-00001"}, {"SZLSZAM", "2006-00001"}, {"EGYEDIVEVO", true}}});
    std::vector<QVariantMap> sorok;
    for (int i = 1; i <= 85; ++i)
        sorok.push_back({{"KOD", "2006-00001"}, {"CIKKSZAM", QStringLiteral("T%1").arg(i)}, {"KESZLET", 1},
                         {"EGYSEGAR", 10}, {"AFA", 25}, {"KESZLETBOL", true}});
    Feltolt("mktet.dbf", sorok);
    // fej and tet were open before those writes; reopening lets them see the new records.
    for (dataset::TTzDbf* t : {fej.get(), tet.get()}) {
        t->Close();
        t->Open();
    }
    const QString msg = QStringLiteral("A bizonylatnak 85 tétele van, a tételablak legfeljebb 80 sort tud kezelni: "
                                       "a bizonylat nem %1.");
    struct Eset {
        const char* lepes;
        std::function<QString()> indit;
        QString uzenet;
    };
    const Eset esetek[] = {
        {"Javít", [&] { return lepesek->Javitas(); }, msg.arg(QStringLiteral("módosítható"))},
        {"Storno", [&] { return lepesek->Storno(); }, msg.arg(QStringLiteral("stornózható"))},
    };
    // Each step is refused with its own message, edits nothing and loads no item.
    for (const Eset& e : esetek) {
        ASSERT_TRUE(fej->FindExact(QStringLiteral("2006-00001")));
        EXPECT_EQ(e.indit(), e.uzenet) << e.lepes;
        EXPECT_EQ(lepesek->Szerkesztes(), TSzerkesztes::Nincs) << e.lepes;
        EXPECT_EQ(work->RecordCount(), 0) << e.lepes << ": nothing loaded";
    }
    EXPECT_TRUE(konyveles->hivasok.empty()) << "no stock change";
    EXPECT_EQ(TaroltTetelek(*tet, QStringLiteral("2006-00001")).size(), 85u);
    fej->Close();
    fej->Open();
    // Reopening counts from the file: still only the original header.
    EXPECT_EQ(fej->RecordCount(), 1) << "no storno document";
}

TEST_F(Lepesek, MegseLeavesEveryFileAsItWas) {
    ASSERT_TRUE(UjSzamla({Tetel("A", 1, 100, 25)}).tarolva);
    // The tables are closed around both snapshots, so the two are taken in the same state.
    for (dataset::TTzDbf* t : {fej.get(), tet.get(), system.get()}) t->Close();
    const auto elotte = Fajlok();
    for (dataset::TTzDbf* t : {fej.get(), tet.get(), system.get()}) t->Open();

    // A new invoice with totals, a modification and a storno, each abandoned with Megse.
    ASSERT_EQ(lepesek->Uj(), "");
    Sor(1, Tetel("B", 5, 5, 25));
    lepesek->Osszesites();
    lepesek->Megse();
    fej->Last();
    ASSERT_EQ(lepesek->Javitas(), "");
    Sor(1, Tetel("B", 7, 7, 25));
    lepesek->Megse();
    ASSERT_EQ(lepesek->Storno(), "");
    lepesek->Megse();
    for (dataset::TTzDbf* t : {fej.get(), tet.get(), system.get()}) t->Close();
    EXPECT_EQ(Fajlok(), elotte);
    // The only posting is the first invoice's.
    EXPECT_EQ(konyveles->hivasok.size(), 1u);

    for (dataset::TTzDbf* t : {fej.get(), tet.get(), system.get()}) t->Open();
    const TMentes m = UjSzamla({Tetel("C", 1, 1, 25)});
    EXPECT_TRUE(m.tarolva) << "an abandoned edit does not keep the next one from being written";
    // The abandoned new document used no number, so the next one is 00002.
    EXPECT_EQ(m.kod, "2006-00002");
}

TEST_F(Lepesek, ModificationReversesStoredLinesPostsNewOnesAndKeepsRemarks) {
    TTetelSor a = Tetel("A", 2, 100, 25);
    const TMentes m = UjSzamla({a});
    ASSERT_TRUE(tet->FindExact(m.kod));
    // A remark is set straight on the stored item; the modification must carry it over.
    tet->Edit();
    tet->FieldByName(QStringLiteral("MEGJEGYZ1"))->SetAsString(QStringLiteral("sérült doboz"));
    tet->Post();

    fej->FindExact(m.kod);
    ASSERT_EQ(lepesek->Javitas(), "");
    // Modosit answers MOD during a modification and INS for a storno.
    EXPECT_EQ(lepesek->Modosit(), "MOD");
    work->Go(1);
    work->Edit();
    work->FieldByName(QStringLiteral("KESZLET"))->SetAsFloat(5);
    work->Post();
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    // Three postings: the first invoice, the reversal of the stored quantity 2, and the posting of
    // the new quantity 5.
    ASSERT_EQ(konyveles->hivasok.size(), 3u);
    EXPECT_TRUE(konyveles->hivasok[1].visszavetel);
    EXPECT_EQ(konyveles->hivasok[1].sorok.at(0).keszlet, 2);
    EXPECT_EQ(konyveles->hivasok[2].sorok.at(0).keszlet, 5);
    const TTetelek t = TaroltTetelek(*tet, m.kod);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].megjegyz1, "sérült doboz");
    fej->FindExact(m.kod);
    // 5 × 100 = 500.
    EXPECT_DOUBLE_EQ(Szam(*fej, "SZAMLFT"), 500);
    EXPECT_EQ(Mezo(*fej, "SZLSZAM"), "2006-00001") << "a modification keeps its serial";
}

TEST_F(Lepesek, StornoNegatesAndItsRefusals) {
    // Net total 10 + 40 + 90 = 140. VAT is 2.5 + 10 + 4.5 = 17, since C carries 5%.
    const TMentes m = UjSzamla({Tetel("A", 1, 10, 25), Tetel("B", 2, 20, 25), Tetel("C", 3, 30, 5)});
    fej->FindExact(m.kod);
    ASSERT_EQ(lepesek->Storno(), "");
    EXPECT_EQ(lepesek->Modosit(), "INS");
    EXPECT_DOUBLE_EQ(lepesek->Szam(QStringLiteral("SZAMLFT")), -140);
    const TMentes s = lepesek->Mentes();
    ASSERT_TRUE(s.tarolva);
    EXPECT_EQ(s.kod, "2006-00002");
    EXPECT_EQ(s.szlszam, "2006-00002");
    fej->FindExact(s.kod);
    // The storno header's STORNO field names the document it cancels.
    EXPECT_EQ(Mezo(*fej, "STORNO"), m.kod);
    EXPECT_DOUBLE_EQ(Szam(*fej, "SZAMLFT"), -140);
    EXPECT_NEAR(Szam(*fej, "AFA_ERTEK"), -(2.5 + 10 + 4.5), 1e-9);
    const TTetelek t = TaroltTetelek(*tet, s.kod);
    ASSERT_EQ(t.size(), 3u);
    // Each stored item's quantity is negated.
    EXPECT_EQ(t[2].keszlet, -3);
    EXPECT_DOUBLE_EQ(konyveles->hivasok.back().sorok.at(1).keszlet, -2) << "raises stock";

    // After saving, the current header is the storno document itself, which cannot be cancelled.
    EXPECT_EQ(lepesek->Storno(), "Storno bizonylat nem stornózható.");
    fej->FindExact(m.kod);
    EXPECT_EQ(lepesek->Storno(), "A bizonylatot már stornózták: 2006-00002");
    EXPECT_EQ(lepesek->Javitas(), "A bizonylatot stornózták, nem módosítható.");
}

TEST_F(Lepesek, ModificationRefusals) {
    // Two headers written directly: one from 2003 and one closed with LEZARVA "L".
    Feltolt("mszkifej.dbf", {{{"KOD", "2003-00001"}}, {{"KOD", "2006-00001"}, {"LEZARVA", "L"}}});
    fej->Close();
    fej->Open();
    fej->FindExact(QStringLiteral("2003-00001"));
    EXPECT_EQ(lepesek->Javitas(),
              "Ezzel a verzióval, csak a 2003-at követő években kiállított számlákat módosíthatja.");
    fej->FindExact(QStringLiteral("2006-00001"));
    EXPECT_EQ(lepesek->Javitas(), "A számla lezárt, nem módosítható");
    // Refusals leave the editing state at Nincs.
    EXPECT_EQ(lepesek->Szerkesztes(), TSzerkesztes::Nincs);
}

TEST_F(Lepesek, AnotherWorkstationIsRefusedWhileADocumentIsBeingChanged) {
    const TMentes m = UjSzamla({Tetel("A", 1, 10, 25)});
    // The second workstation's components need other names to open on the same files.
    auto fej2 = Komponens("mszkifej.dbf", QStringLiteral("Masik"));
    auto tet2 = Komponens("mktet.dbf", QStringLiteral("Masik"));
    // The other workstation has its own local directory for its work table.
    data::TRuntime rt2 = rt;
    // A copy of rt with its own local directory, so its work table is a different file, while the
    // network path stays shared.
    rt2.lokUtvona = path("ws2") + "/";
    QDir().mkpath(rt2.lokUtvona);
    auto work2 = std::make_unique<dataset::TTzDbf>();
    work2->SetName(QStringLiteral("Masikmktetwork"));
    work2->ShowProgress = false;
    data::BindToCatalogue(*work2, "mktetwork.dbf", rt2);
    work2->Open();
    // masik shares the system component and the recording posting with lepesek.
    TBizonylatLepesek masik(sales::SzamlaFajta(konyveles), TBizonylatTablak{*fej2, *tet2, *work2, *system}, rt);
    fej->FindExact(m.kod);
    fej2->FindExact(m.kod);
    // While lepesek holds this document in modification, the other workstation is refused.
    ASSERT_EQ(lepesek->Javitas(), "");
    const QString foglalt = QStringLiteral("A bizonylatot egy másik munkahelyen éppen módosítják vagy stornózzák.");
    EXPECT_EQ(masik.Javitas(), foglalt);
    EXPECT_EQ(masik.Storno(), foglalt);
    // Closing, the stock toggle and printing wait for the change too.
    auto zarral = [&](const std::function<void()>& f) { return DokumentumZarral(masik.Tablak(), f); };
    EXPECT_EQ(zarral([&] { masik.Lezaras(); }), foglalt);
    EXPECT_EQ(zarral([&] { masik.RValtas(); }), foglalt);
    bool nyomtatva = false;
    EXPECT_EQ(zarral([&] { nyomtatva = true; }), foglalt);
    EXPECT_FALSE(nyomtatva);
    // Reading fej2 from the file shows that neither closing nor the toggle took effect.
    fej2->Refresh();
    EXPECT_NE(Mezo(*fej2, "LEZARVA"), "L");
    EXPECT_TRUE(fej2->FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean());
    // Megse releases the document, after which closing runs and returns true.
    lepesek->Megse();
    EXPECT_EQ(zarral([&] { nyomtatva = masik.Lezaras(); }), "") << "free again";
    EXPECT_TRUE(nyomtatva);
    EXPECT_EQ(masik.Storno(), "");
    masik.Megse();
}

TEST_F(Lepesek, RefusedPostingIsNotReportedAsStored) {
    // The recording posting refuses article B.
    konyveles->zarolt << QStringLiteral("B");
    const TMentes m = UjSzamla({Tetel("A", 1, 10, 25), Tetel("B", 1, 10, 25)});
    // A partly refused posting is not reported as stored; the refused article's text appears in
    // both nemKonyvelt and the message.
    EXPECT_FALSE(m.tarolva);
    EXPECT_EQ(m.nemKonyvelt, QStringList{"B: foglalt"});
    EXPECT_TRUE(m.uzenet.contains(QStringLiteral("B: foglalt")));
}

TEST_F(Lepesek, ClosingAndTheStockToggle) {
    UjSzamla({Tetel("A", 1, 10, 25)});
    fej->Last();
    const size_t hivasok = konyveles->hivasok.size();
    // Each RValtas flips EGYEDIVEVO and posts nothing.
    lepesek->RValtas();
    EXPECT_FALSE(fej->FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean());
    lepesek->RValtas();
    EXPECT_TRUE(fej->FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean());
    EXPECT_EQ(konyveles->hivasok.size(), hivasok) << "no stock change";
    // Lezaras closes the document with L and returns true; on a document already closed it returns
    // false.
    EXPECT_TRUE(lepesek->Lezaras());
    EXPECT_EQ(Mezo(*fej, "LEZARVA"), "L");
    EXPECT_FALSE(lepesek->Lezaras());
}

}  // namespace
}  // namespace documents::testing
