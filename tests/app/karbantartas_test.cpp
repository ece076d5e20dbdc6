// The maintenance steps on fixture tables, and their menu functions'
// questions and refusals.
#include "app/karbantartas.h"
#include "platform/questions.h"
#include "app/maintenance_windows.h"
#include "app/Uadatkeres.h"
#include "data/qt/register_fixture.h"

#include <QFile>

namespace app::testing {
namespace {

using data::testing::RegisterTest;
using platform::mrNo;
using platform::mrYes;

// Fixture for the maintenance steps. The current year is 2004. system.dbf holds three counters:
// invoices 00010, advances 00003 and offers 00004. There is one article with stock figures and a
// sale price 12, one partner, one town, invoice 2004-00010 with one item, and one row each of
// receipts, advances, turnover, stock and product sheets.
class Karbantartas : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.aktev = QStringLiteral("2004");
        Feltolt("system.dbf", {{{"AKTEV", "2004"}, {"SZAMLASZAM", "00010"}, {"ELOLEG_SZ", "00003"},
                                {"AJANLAT", "00004"}}});
        Feltolt("cikktorzs.dbf", {{{"KOD", "00100000001"}, {"KESZLET", 5}, {"ERTEK", 50}, {"UTBESZAR", 9},
                                   {"LEKOTVE", 1}, {"ELADAR", 12}}});
        Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Vevő"}}});
        Feltolt("varosok.dbf", {{{"KOD", "00001"}, {"NEV", "Szeged"}}});
        Feltolt("mszkifej.dbf", {{{"KOD", "2004-00010"}, {"SZLSZAM", "00010"}, {"AVNEV", "Vevő"}}});
        Feltolt("mktet.dbf", {{{"KOD", "2004-00010"}, {"CIKKSZAM", "00100000001"}}});
        Feltolt("nyugtafej.dbf", {{{"KOD", "2004-00002"}}});
        Feltolt("elolegfej.dbf", {{{"KOD", "2004-00003"}}});
        Feltolt("forg100.dbf", {{{"CIKKSZAM", "00100000001"}}});
        Feltolt("keszlet.dbf", {{{"CIKKSZAM", "00100000001"}}});
        Feltolt("gyartmanyfej.dbf", {{{"KOD", "00001"}}});
    }
    // Reads a field of system.dbf's first row, trimmed. It gives an empty string when the table
    // has no row.
    QString Beallitas(const char* mezo) { return Oszlop("system.dbf", mezo).value(0).trimmed(); }
    // A table held open by someone else (another component counts as
    // another workstation: the open lock belongs to the open file).
    std::unique_ptr<dataset::TTzDbf> Nyitva(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(QStringLiteral("masik"));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, runtime);
        t->Open();
        return t;
    }
    TKarbantartas k{runtime};
};

TEST_F(Karbantartas, StartNumberIsAWholeNumberUpTo99998) {
    // KezdoSzam accepts an empty answer as 0 and trims surrounding spaces. Whole numbers from 0 to
    // 99998 pass. 99999, negatives, decimals and trailing letters give no value.
    const std::pair<const char*, std::optional<int>> esetek[] = {
        {"", 0}, {" 57 ", 57}, {"0", 0}, {"99998", 99998}, {"99999", std::nullopt},
        {"-1", std::nullopt}, {"5.5", std::nullopt}, {"abc", std::nullopt}, {"57x", std::nullopt}};
    for (const auto& [valasz, vart] : esetek) EXPECT_EQ(TKarbantartas::KezdoSzam(valasz), vart) << valasz;
}

TEST_F(Karbantartas, EmptyingDocumentsWithStartNumber57) {
    QString hiba;
    // With start number 57, the invoice header is replaced by one placeholder, 2004-00057, whose
    // partner name reads "Módositani kell!!".
    ASSERT_TRUE(k.BizonylatTorles(57, hiba)) << hiba.toStdString();
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00057"});
    EXPECT_EQ(Oszlop("mszkifej.dbf", "SZLSZAM"), QStringList{"2004-00057"});
    EXPECT_EQ(Oszlop("mszkifej.dbf", "AVNEV"), QStringList{"Módositani kell!!"});
    // Items, receipts, advances, turnover and stock rows are all emptied. Each table is checked on
    // both CIKKSZAM and KOD, so the check passes whichever column it has.
    for (const char* t : {"mktet.dbf", "nyugtafej.dbf", "elolegfej.dbf", "forg100.dbf", "keszlet.dbf"})
        EXPECT_TRUE(Oszlop(t, "CIKKSZAM").isEmpty() && Oszlop(t, "KOD").isEmpty()) << t;
    EXPECT_EQ(Oszlop("gyartmanyfej.dbf", "KOD"), QStringList{"00001"});  // product sheets stay
    // The article's stock, value, last purchase price and reserved amount are zeroed. Its sale
    // price (12) is kept.
    for (const char* m : {"KESZLET", "ERTEK", "UTBESZAR", "LEKOTVE"}) EXPECT_EQ(Oszlop("cikktorzs.dbf", m).value(0).toDouble(), 0) << m;
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "ELADAR").value(0).toDouble(), 12);
    // The invoice counter becomes the start number, 00057. The advance and offer counters are
    // reset to 00000.
    EXPECT_EQ(Beallitas("SZAMLASZAM"), "00057");
    EXPECT_EQ(Beallitas("ELOLEG_SZ"), "00000");
    EXPECT_EQ(Beallitas("AJANLAT"), "00000");

    // Start number 0 leaves no placeholder invoice and an empty invoice counter.
    ASSERT_TRUE(k.BizonylatTorles(0, hiba));
    EXPECT_TRUE(Oszlop("mszkifej.dbf", "KOD").isEmpty());
    EXPECT_EQ(Beallitas("SZAMLASZAM"), "");
}

TEST_F(Karbantartas, RefusedWhileAnotherWorkstationUsesATable) {
    // forg100.dbf is held open by another handle. The emptying is refused, the table is named in
    // hiba, and neither the invoice nor its counter is touched.
    auto masik = Nyitva("forg100.dbf");
    QString hiba;
    EXPECT_FALSE(k.BizonylatTorles(57, hiba));
    EXPECT_TRUE(hiba.contains("forg100.dbf"));
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00010"});  // nothing touched
    EXPECT_EQ(Beallitas("SZAMLASZAM"), "00010");
    masik->Close();

    // The same refusal applies to TorzsadatTorles while cikktorzs.dbf is open, and to Evzaras
    // while ajanlatfej.dbf is open. The year stays 2004 and the partner stays.
    auto cikkek = Nyitva("cikktorzs.dbf");
    EXPECT_FALSE(k.TorzsadatTorles(hiba));
    cikkek->Close();
    auto fejek = Nyitva("ajanlatfej.dbf");
    EXPECT_FALSE(k.Evzaras("2004", hiba));
    EXPECT_EQ(Beallitas("AKTEV"), "2004");
    fejek->Close();
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), QStringList{"00001"});
}

TEST_F(Karbantartas, EmptyingMasterDataKeepsTownsAndDocuments) {
    QString hiba;
    // Master-data emptying clears articles, partners and product sheets. It leaves towns and the
    // existing invoice.
    ASSERT_TRUE(k.TorzsadatTorles(hiba));
    EXPECT_TRUE(Oszlop("cikktorzs.dbf", "KOD").isEmpty());
    EXPECT_TRUE(Oszlop("ugyfelek.dbf", "KOD").isEmpty());
    EXPECT_TRUE(Oszlop("gyartmanyfej.dbf", "KOD").isEmpty());
    EXPECT_EQ(Oszlop("varosok.dbf", "NEV"), QStringList{"Szeged"});
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00010"});
}

TEST_F(Karbantartas, YearClosingFrom2004OpensOnlyOneYear) {
    QString hiba;
    // Closing 2004 sets both AKTEV and runtime.aktev to 2005. The invoice counter restarts at
    // 00001 and a placeholder 2005-00001 is added beside the old invoice.
    ASSERT_TRUE(k.Evzaras("2004", hiba)) << hiba.toStdString();
    EXPECT_EQ(Beallitas("AKTEV"), "2005");
    EXPECT_EQ(runtime.aktev, "2005");
    EXPECT_EQ(Beallitas("SZAMLASZAM"), "00001");
    EXPECT_EQ(Beallitas("ELOLEG_SZ"), "00003");  // other counters untouched
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), (QStringList{"2004-00010", "2005-00001"}));
    EXPECT_EQ(Oszlop("mszkifej.dbf", "SZLSZAM").value(1), "2005-00001");
    // The document-header tables each get one placeholder numbered 2005-00001, with the
    // "Módositani kell!!" partner name.
    for (const char* t : {"kulbefej.dbf", "ajanlatfej.dbf", "szallkifej.dbf"}) {
        EXPECT_EQ(Oszlop(t, "KOD"), QStringList{"2005-00001"}) << t;
        EXPECT_EQ(Oszlop(t, "AVNEV"), QStringList{"Módositani kell!!"}) << t;
    }
    // Run again by accident: the confirmed year is no longer the current
    // one; and the new year, holding only its placeholders, is not closed.
    EXPECT_FALSE(k.Evzaras("2004", hiba));
    EXPECT_FALSE(k.Evzaras("2005", hiba));
    EXPECT_EQ(Beallitas("AKTEV"), "2005");
    // kulbefej.dbf still has one row, so the refused runs added no second set of placeholders.
    EXPECT_EQ(Oszlop("kulbefej.dbf", "KOD").size(), 1);
    // Once the year has a document it can be closed.
    Feltolt("mszkifej.dbf", {{{"KOD", "2005-00002"}, {"AVNEV", "Vevő"}}});
    // A real 2005 invoice with a partner name makes the year closable, and AKTEV moves to 2006.
    EXPECT_TRUE(k.Evzaras("2005", hiba));
    EXPECT_EQ(Beallitas("AKTEV"), "2006");
}

TEST_F(Karbantartas, PackingAndReindexingSkipTablesInUse) {
    // Adds partners 00002 and 00003. Partner 00002 is then marked deleted through a separate
    // handle, which is closed again before packing.
    Feltolt("ugyfelek.dbf", {{{"KOD", "00002"}}, {{"KOD", "00003"}}});
    {
        auto t = Nyitva("ugyfelek.dbf");
        t->SetOrderTo(2);
        ASSERT_TRUE(t->FindExact("00002"));
        t->Delete();
        t->Close();
    }
    auto masik = Nyitva("mktet.dbf");
    // Packing returns the tables it skipped; only mktet.dbf is held open. The deleted partner is
    // gone from ugyfelek.dbf.
    EXPECT_EQ(k.Tomorites(), QStringList{"mktet.dbf"});
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), (QStringList{"00001", "00003"}));
    // Opening the file directly through the global engine in work area 0 counts physical records.
    // A count of 2 shows the deleted row was removed, not just hidden. USE("") closes it again.
    engine::Engine& e = engine::Engine::global();
    e.Select(0);
    e.USE(QFile::encodeName(path("ugyfelek.dbf")).toStdString());
    EXPECT_EQ(e.RecCount(), 2u);
    e.USE("");

    // With cikktorzs.mdx deleted, indexing recreates it. It reports the same skipped table, since
    // mktet.dbf is still open.
    QFile::remove(path("cikktorzs.mdx"));
    EXPECT_EQ(k.Indexeles(), QStringList{"mktet.dbf"});
    EXPECT_TRUE(QFile::exists(path("cikktorzs.mdx")));
    EXPECT_TRUE(QFile::exists(path("ugyfelek.mdx")));
    masik->Close();
}

TEST_F(Karbantartas, DataCheckDropsHeadersWithoutNumberAndOrphanItems) {
    // Adds a header without a number, an item pointing at the missing invoice 2004-00099, and an
    // item with an empty code. The data check must drop all three and keep the original pair.
    Feltolt("mszkifej.dbf", {{{"AVNEV", "névtelen"}}});
    Feltolt("mktet.dbf", {{{"KOD", "2004-00099"}}, {{"KOD", ""}}});
    QString hiba;
    ASSERT_TRUE(k.Adathelyesseg(hiba));
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00010"});
    EXPECT_EQ(Oszlop("mktet.dbf", "KOD"), QStringList{"2004-00010"});
}

// ---- the menu functions -----------------------------------------------------------

class KarbantartoMenu : public Karbantartas {
protected:
    // Progress messages are collected in uzenetek, closing the progress message appends "ki", and
    // every quick backup increments mentesek. The maintenance menu functions are then installed
    // into openers.
    void SetUp() override {
        Karbantartas::SetUp();
        runtime.uzenetbe = [this](const QString& s) { uzenetek << s; };
        runtime.uzenetki = [this] { uzenetek << "ki"; };
        openers.gyorsMentes = [this] { ++mentesek; };
        installMaintenanceWindows(openers, *adat, runtime);
    }
    TWindowOpeners openers;
    QStringList uzenetek;
    int mentesek = 0;
};

TEST_F(KarbantartoMenu, DocumentsAreEmptiedOnlyAfterYesAndAValidStartNumber) {
    // "No" ends the function after the question; nothing else is scripted.
    dialogs.ExpectMessageContaining(" Valóban tőrli a bizonylatokat ?", mrNo);
    openers.bizonylatTorles();
    // "Yes" with 99999 fails KezdoSzam's range. An error message follows, no backup is offered,
    // and the invoice is unchanged.
    dialogs.ExpectMessageContaining(" Valóban tőrli a bizonylatokat ?", mrYes)
        .ExpectForm<Tadatkeres>([](Tadatkeres& f) { f.valasz->SetText("99999"); }, platform::mrOk)
        .ExpectMessageContaining("Hibás kezdő számlaszám");
    openers.bizonylatTorles();
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00010"});
    EXPECT_EQ(mentesek, 0);

    dialogs.ExpectMessageContaining(" Valóban tőrli a bizonylatokat ?", mrYes)
        .ExpectForm<Tadatkeres>([](Tadatkeres& f) {
            EXPECT_EQ(f.panel1->text(), "Adja meg a kezdö számlaszámot");
            f.valasz->SetText("57");
        }, platform::mrOk)
        .ExpectMessage("Készít előtte gyors adatmentést ?", mrYes)
        .ExpectMessage("A bizonylatok törlése megtörént.");
    // With start number 57 and "Yes" to the backup question, exactly one backup runs before the
    // emptying. The progress messages end with the closing "ki".
    openers.bizonylatTorles();
    EXPECT_EQ(mentesek, 1);
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00057"});
    EXPECT_EQ(uzenetek.first(), "Bizonylatok törlése folyamatban...");
    // One progress line appends a table name and its step count to the heading, here keszlet.dbf.
    EXPECT_TRUE(uzenetek.contains("Bizonylatok törlése folyamatban...\nkeszlet.dbf (32/32)"));
    EXPECT_TRUE(uzenetek.contains("Anyagtörzs adatainak pontositása folyamatban..."));
    EXPECT_EQ(uzenetek.last(), "ki");
}

TEST_F(KarbantartoMenu, YearClosingAsksOldAndNewYearAndRefusesWhileInUse) {
    // While system.dbf is busy, only the busy-tables message appears; the closing question is not
    // asked.
    auto masik = Nyitva("system.dbf");
    dialogs.ExpectMessageContaining("Foglalt táblák: system.dbf");
    openers.evzaras();
    masik->Close();
    // The question names the old and the new year. "No" keeps 2004.
    dialogs.ExpectMessageContaining("Tárgyév lezárása: 2004 → 2005", mrNo);
    openers.evzaras();
    EXPECT_EQ(Beallitas("AKTEV"), "2004");
    dialogs.ExpectMessageContaining("Tárgyév lezárása: 2004 → 2005", mrYes)
        .ExpectMessage("Készít előtte gyors adatmentést ?", mrNo)
        .ExpectMessage("Az év megnyitása megtörtént.");
    openers.evzaras();
    EXPECT_EQ(Beallitas("AKTEV"), "2005");
    // The new year holds only placeholders, so after "Yes" and declining the backup, the closing
    // is refused with a message and AKTEV stays 2005.
    dialogs.ExpectMessageContaining("Tárgyév lezárása: 2005 → 2006", mrYes)
        .ExpectMessage("Készít előtte gyors adatmentést ?", mrNo)
        .ExpectMessageContaining("kétszer nem zárható le");
    openers.evzaras();
    EXPECT_EQ(Beallitas("AKTEV"), "2005");
}

// A single Enter on a question that deletes or overwrites data answers
// "Nem": nothing is emptied, the year stays open, no backup is made.
TEST_F(KarbantartoMenu, EnterOnADestructiveQuestionChangesNothing) {
    struct Eset {
        const char* kerdes;
        std::function<void()> funkcio;
    };
    const Eset esetek[] = {
        {" Valóban alaphelyzetbe hozza az adatbázist ?", [this] { openers.torzsadatTorles(); }},
        {" Valóban tőrli a bizonylatokat ?", [this] { openers.bizonylatTorles(); }},
        {"Tárgyév lezárása: 2004 → 2005", [this] { openers.evzaras(); }},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kerdes);
        // Each destructive question is answered with a plain Enter. Done must be true right after
        // each function returns, so the function opens no other dialog.
        dialogs.ExpectMessageContaining(QString::fromUtf8(e.kerdes), platform::mrEnter);
        e.funkcio();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), QStringList{"00001"});
    EXPECT_EQ(Oszlop("mszkifej.dbf", "KOD"), QStringList{"2004-00010"});
    EXPECT_EQ(Beallitas("AKTEV"), "2004");
    EXPECT_EQ(mentesek, 0);
}

TEST_F(KarbantartoMenu, MasterDataAndPackingMessages) {
    // "No" to the reset question keeps the partners.
    dialogs.ExpectMessageContaining(" Valóban alaphelyzetbe hozza az adatbázist ?", mrNo);
    openers.torzsadatTorles();
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), QStringList{"00001"});
    // Packing while kbtet.dbf is held open ends with a message naming it as skipped. Indexing
    // afterwards, with nothing held open, reports a plain finish.
    auto masik = Nyitva("kbtet.dbf");
    dialogs.ExpectMessage("A tömörítés befejeződött.\nKimaradt táblák (egy másik munkaállomás használja őket): "
                          "kbtet.dbf");
    openers.tomorites();
    masik->Close();
    dialogs.ExpectMessage("Az indexelés befejeződött.");
    openers.indexeles();
}

}  // namespace
}  // namespace app::testing
