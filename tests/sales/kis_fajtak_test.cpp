// The business steps of receipts, advance invoices, offers and customer
// orders with the real posting service: what each stores, what it does and
// does not do to stock, reservations, serials, and the take-over of lines.
#include <QDir>
#include <QFile>

#include "bizonylat_fixture.h"
#include "documents/atvetel.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szamla_konyveles.h"
#include "sales/vevorendeles_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace sales {
namespace {

using documents::TBizonylatLepesek;
using documents::TMentes;
using documents::TTetelek;
using documents::TTetelSor;
using documents::testing::Tetel;

// Exercises what four document kinds store through TBizonylatLepesek wired to real tables:
// receipts, advance invoices, offers and customer orders. SetUp seeds the system, article,
// stock-card and turnover tables and opens system. Each test calls Fajta to open the kind's
// header, item and work tables and build the step object, then Uj to store a new document. Results
// are read back with Fej, Cikk, Sorok and Fajlok. Fajlok compares raw file bytes before and after,
// which is how a test shows a kind wrote nothing to a table. One free test checks CikkbolEgyszeru
// on its own.
class KisFajtak : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        // SZAMLASZAM starts at 00041, so the advance-invoice test can see that this counter is
        // left alone.
        Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
        // SZE00000001 holds 10 pieces valued at 5000 (EGYSEGAR 500 each), the starting point of
        // the stock and value arithmetic below.
        Feltolt("cikktorzs.dbf",
                {{{"KOD", "SZE00000001"}, {"NEV", "Kalapács"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 1000},
                  {"ELADAR2", 200}, {"KESZLET", 10}, {"OKESZLET", 10}, {"ERTEK", 5000}, {"OERTEK", 5000},
                  {"EGYSEGAR", 500}},
                 {{"KOD", "FES00000002"}, {"NEV", "Virágföld"}, {"AFA", "5"}, {"MEGYSEG", "zsák"}, {"ELADAR", 500},
                  {"KESZLET", 20}, {"OKESZLET", 20}}});
        // Empty stock-card and turnover tables let the tests count exactly the rows a kind adds.
        Feltolt("keszlet.dbf", {});
        Feltolt("forg100.dbf", {});
        system = Komponens("system.dbf");
    }
    void TearDown() override {
        // The step object goes first, because it was built over the tables released after it.
        lepesek.reset();
        fej.reset();
        tet.reset();
        work.reset();
        system.reset();
        DatasetTest::TearDown();
    }
    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        documents::testing::TablaFeltoltes(rt, file, rows);
    }
    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        // The component name is TzDbf plus the file stem, for example TzDbfcikktorzs for
        // cikktorzs.dbf.
        t->SetName(QStringLiteral("TzDbf") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->HideDeletedRecs = true;  // as the kinds' windows read them
        t->Open();
        return t;
    }
    void Fajta(const documents::TBizonylatFajta& f) {
        fej = Komponens(f.fej);
        tet = Komponens(f.tet);
        work = Komponens(f.work);
        // Must run before Uj or any step call; the four tables are handed to the step object by
        // reference, so the unique_ptrs must outlive it.
        lepesek = std::make_unique<TBizonylatLepesek>(f, documents::TBizonylatTablak{*fej, *tet, *work, *system}, rt);
    }
    TMentes Uj(const TTetelek& sorok, bool egyedivevo = true) {
        // An empty string means the new document was started; any other text is the refusal
        // message.
        EXPECT_EQ(lepesek->Uj(), "");
        // Defaults to true; the offer and order tests pass false to show what the flag does and
        // does not control.
        lepesek->Beallit(QStringLiteral("EGYEDIVEVO"), egyedivevo);
        // Work rows are 1-based, so sorok[0] goes to row 1.
        for (size_t i = 0; i < sorok.size(); ++i) lepesek->MunkaSorIras(static_cast<int>(i) + 1, sorok[i]);
        TMentes m = lepesek->Mentes();
        // When storing fails, the save message is printed with the failure.
        EXPECT_TRUE(m.tarolva) << m.uzenet.toStdString();
        return m;
    }
    // A field of an article, read afresh.
    double Cikk(const char* kod, const char* mezo) {
        // A new component on each call, so the value comes from the file and not from a record
        // already loaded in another component.
        auto t = Komponens("cikktorzs.dbf");
        // Order 1 is the one FindExact uses here to search by article code.
        t->SetOrderTo(1);
        EXPECT_TRUE(t->FindExact(QLatin1String(kod)));
        return t->FieldByName(QLatin1String(mezo))->AsFloat();
    }
    // Records not deleted.
    int Sorok(const char* file) {
        auto t = Komponens(file);
        int n = 0;
        // Counts only what Komponens leaves visible, since it turns HideDeletedRecs on.
        for (t->First(); !t->Eof(); t->Next()) ++n;
        return n;
    }
    // Reads the current header record, so a FindExact on fej must come first.
    double Fej(const char* mezo) { return fej->FieldByName(QLatin1String(mezo))->AsFloat(); }
    QString FejSz(const char* mezo) { return fej->FieldByName(QLatin1String(mezo))->AsString().trimmed(); }
    std::map<QString, QByteArray> Fajlok(const QStringList& nevek) {
        std::map<QString, QByteArray> out;
        for (const QString& n : nevek) {
            QFile f(path(n));
            // A missing file maps to an empty array, so a file created later also shows up as a
            // change.
            out[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return out;
    }

    data::TRuntime rt;
    std::unique_ptr<dataset::TTzDbf> fej, tet, work, system;
    std::unique_ptr<TBizonylatLepesek> lepesek;
};

TEST_F(KisFajtak, ReceiptOfThreeAtThousandStoresItsTotalsAndLowersStock) {
    Fajta(NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)));
    const TMentes m = Uj({Tetel("SZE00000001", 3, 1000, 25)});
    ASSERT_TRUE(fej->FindExact(m.kod));
    // 3 × 1000 = 3000 net, and 25 % of that is 750 VAT, all in the 25 % base.
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), 3000);
    EXPECT_DOUBLE_EQ(Fej("AFA_ERTEK"), 750);
    EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), 3000);
    // A receipt has no customer; its header carries a fixed code and name instead.
    EXPECT_EQ(FejSz("AVKOD"), "00000");
    EXPECT_EQ(FejSz("AVNEV"), "Nyugtás eladás");
    EXPECT_EQ(FejSz("SZLSZAM"), "") << "no serial";
    EXPECT_EQ(FejSz("UIKOD"), "");
    // Stock goes from 10 − 3 = 7 in both fields, and the value drops by 3 × 500 from 5000 to 2000.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 7);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "OKESZLET"), 7);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "ERTEK"), 2000);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KIERTEK"), 0);
    // The sale adds one turnover row and no stock-card row.
    EXPECT_EQ(Sorok("keszlet.dbf"), 0);
    EXPECT_EQ(Sorok("forg100.dbf"), 1);
    EXPECT_EQ(lepesek->Storno(), "Ez a bizonylat nem stornózható.");

    // Modification: the stored lines are reversed, the new ones posted; a
    // deleted item never comes back as a line of the receipt.
    ASSERT_EQ(lepesek->Javitas(), "");
    // Row 1 still holds the stored line after Javitas; only its quantity changes, to 4.
    TTetelSor s = lepesek->MunkaSor(1);
    s.keszlet = 4;
    lepesek->MunkaSorIras(1, s);
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    // 10 − 4 = 6: the earlier 3 are given back before the 4 are taken.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 6);
    EXPECT_EQ(documents::TaroltTetelek(*tet, m.kod).size(), 1u);
    // Still one turnover row after reposting.
    EXPECT_EQ(Sorok("forg100.dbf"), 1);
}

TEST_F(KisFajtak, ReceiptTotalsCountEveryLineWhileBasesKeepTheirRates) {
    Fajta(NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)));
    // 20 % has no base on a receipt; a line without an article moves nothing.
    const TMentes m = Uj({Tetel("SZE00000001", 1, 100, 20), Tetel("FES00000002", 2, 100, 5), Tetel("", 1, 50, 15)});
    ASSERT_TRUE(fej->FindExact(m.kod));
    // 100 + 2 × 100 + 50 = 350: every line counts, whatever its rate.
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), 350);
    // VAT per line: 20 % of 100, 5 % of 200 and 15 % of 50.
    EXPECT_DOUBLE_EQ(Fej("AFA_ERTEK"), 20 + 10 + 7.5);
    // On a receipt the 5 % base is kept in AFAALAP0 and the 15 % base in AFAALAP12; the 20 % line
    // is in none of them.
    EXPECT_DOUBLE_EQ(Fej("AFAALAP0"), 200) << "5 % base";
    EXPECT_DOUBLE_EQ(Fej("AFAALAP12"), 50) << "15 % base";
    EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), 0);
    // 20 − 2 = 18; the line with an empty code touches no article.
    EXPECT_DOUBLE_EQ(Cikk("FES00000002", "KESZLET"), 18);
}

TEST_F(KisFajtak, AdvanceInvoiceHasItsOwnSerialAndNeverTouchesStock) {
    Fajta(ElolegFajta());
    // Each table is snapshotted together with its index file, so a write to either one shows.
    const QStringList fajlok{"cikktorzs.dbf", "cikktorzs.mdx", "keszlet.dbf", "keszlet.mdx", "forg100.dbf", "forg100.mdx"};
    const auto elotte = Fajlok(fajlok);
    const TMentes m = Uj({Tetel("SZE00000001", 2, 1000, 25), Tetel("FES00000002", 1, 400, 5)});
    // The serial is the year, a dash and the ELOLEG_SZ counter, which starts here at 00001.
    EXPECT_EQ(m.szlszam, "2006-00001");
    system->First();
    EXPECT_EQ(system->FieldByName(QStringLiteral("ELOLEG_SZ"))->AsString(), "00001");
    EXPECT_EQ(system->FieldByName(QStringLiteral("SZAMLASZAM"))->AsString(), "00041") << "the invoice counter is not used";
    ASSERT_TRUE(fej->FindExact(m.kod));
    // 2 × 1000 goes to the 25 % base, and the 400 line at 5 % goes to AFAALAP0, as on receipts.
    EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), 2000);
    EXPECT_DOUBLE_EQ(Fej("AFAALAP0"), 400) << "5 % base";
    // Modify and cancel it too: still nothing moves.
    ASSERT_EQ(lepesek->Javitas(), "");
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    ASSERT_TRUE(fej->FindExact(m.kod));
    // Storno is allowed here, unlike for receipts and orders, and its save takes the next serial,
    // 00002.
    ASSERT_EQ(lepesek->Storno(), "");
    const TMentes st = lepesek->Mentes();
    EXPECT_EQ(st.szlszam, "2006-00002");
    // One byte comparison covers the new document, the modification and the storno together.
    EXPECT_EQ(Fajlok(fajlok), elotte);
}

// Advance invoices keep the invoices' year rule: one numbered in 2003 or
// before is not modified; a later one is.
TEST_F(KisFajtak, AnAdvanceInvoiceOf2003OrBeforeIsNotModified) {
    // Two headers are seeded directly, one numbered in 2003 and one in 2004, before Fajta opens
    // the tables.
    Feltolt("elolegfej.dbf", {{{"KOD", "2003-00007"}}, {{"KOD", "2004-00001"}}});
    Fajta(ElolegFajta());
    ASSERT_TRUE(fej->FindExact(QStringLiteral("2003-00007")));
    EXPECT_EQ(lepesek->Javitas(), "Ezzel a verzióval, csak a 2003-at követő években kiállított számlákat módosíthatja.");
    // After the refusal the step object is left with no edit open.
    EXPECT_EQ(lepesek->Szerkesztes(), documents::TSzerkesztes::Nincs);
    ASSERT_TRUE(fej->FindExact(QStringLiteral("2004-00001")));
    EXPECT_EQ(lepesek->Javitas(), "");
    // Ends the edit opened on the 2004 document.
    lepesek->Megse();
}

TEST_F(KisFajtak, CustomerOrderReservesChangesAndKeepsReservations) {
    Fajta(VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, rt)));
    const auto karton = Fajlok({"keszlet.dbf", "forg100.dbf"});
    // Stored with the flag off.
    const TMentes m = Uj({Tetel("SZE00000001", 4, 100, 25), Tetel("FES00000002", 2, 100, 5)}, false);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "LEKOTVE"), 4) << "reserved whatever the stock flag says";
    EXPECT_DOUBLE_EQ(Cikk("FES00000002", "LEKOTVE"), 2);
    // Reservation only goes to LEKOTVE; KESZLET stays at 10 and the stock-card and turnover bytes
    // do not change.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 10);
    EXPECT_EQ(Fajlok({"keszlet.dbf", "forg100.dbf"}), karton);

    ASSERT_TRUE(fej->FindExact(m.kod));
    ASSERT_EQ(lepesek->Javitas(), "");
    TTetelSor a = lepesek->MunkaSor(1);
    a.keszlet = 6;
    lepesek->MunkaSorIras(1, a);
    // Megse drops the changed quantity, so LEKOTVE keeps the stored 4.
    lepesek->Megse();
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "LEKOTVE"), 4) << "abandoned";
    ASSERT_TRUE(fej->FindExact(m.kod));
    ASSERT_EQ(lepesek->Javitas(), "");
    // The same row, quantity 6, is written again and this time saved: LEKOTVE goes from 4 to 6,
    // and the other line's 2 is untouched.
    lepesek->MunkaSorIras(1, a);
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "LEKOTVE"), 6);
    EXPECT_DOUBLE_EQ(Cikk("FES00000002", "LEKOTVE"), 2);
    // Released: the line removed from the order.
    ASSERT_TRUE(fej->FindExact(m.kod));
    ASSERT_EQ(lepesek->Javitas(), "");
    // An empty TTetelSor clears row 2, which releases its 2 reserved pieces.
    lepesek->MunkaSorIras(2, TTetelSor{});
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("FES00000002", "LEKOTVE"), 0);
    EXPECT_EQ(documents::TaroltTetelek(*tet, m.kod).size(), 1u);

    // Orders refuse storno; closing with Lezaras is what blocks later modification.
    EXPECT_EQ(lepesek->Storno(), "Ez a bizonylat nem stornózható.");
    ASSERT_TRUE(fej->FindExact(m.kod));
    ASSERT_TRUE(lepesek->Lezaras());
    EXPECT_EQ(lepesek->Javitas(), "A rendelési bizonylatlezárt, nem módositható");
}

// Each line counts in exactly one base, the one of its rate (the printed
// breakdown shows 0, 5, 12, 15 and 25 %); the totals count every line.
TEST_F(KisFajtak, CustomerOrderPutsEachLineInTheBaseOfItsRateAndTotalsOverAllLines) {
    Fajta(VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, rt)));
    struct Eset {
        double afa;
        double szamlft, afaErtek, alap0, alap5, alap12, alap15, alap25;
    };
    // Each case is one line of 1000 net at one rate. It lands only in that rate's base, with VAT
    // equal to the rate % of 1000. The 20 % case lands in no base but still counts in both totals.
    const Eset esetek[] = {{25, 1000, 250, 0, 0, 0, 0, 1000},
                           {5, 1000, 50, 0, 1000, 0, 0, 0},
                           {15, 1000, 150, 0, 0, 0, 1000, 0},
                           {0, 1000, 0, 1000, 0, 0, 0, 0},
                           {12, 1000, 120, 0, 0, 1000, 0, 0},
                           {20, 1000, 200, 0, 0, 0, 0, 0}};
    for (const Eset& e : esetek) {
        // A new document each round, with an empty article code so no stock is involved.
        const TMentes m = Uj({Tetel("", 1, 1000, e.afa)});
        ASSERT_TRUE(fej->FindExact(m.kod));
        // The rate is streamed with each check, so a failure names its case.
        EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), e.szamlft) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFA_ERTEK"), e.afaErtek) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFAALAP0"), e.alap0) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFAALAP5"), e.alap5) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFAALAP12"), e.alap12) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFAALAP15"), e.alap15) << e.afa;
        EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), e.alap25) << e.afa;
    }
}

TEST_F(KisFajtak, OfferLowersMainStockOnlyWhileItsFlagIsOn) {
    Fajta(AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, rt)));
    const auto keszlet = Fajlok({"keszlet.dbf"});
    // 5 × 1000 at 25 % plus 1 × 100 at 20 %.
    const TMentes m = Uj({Tetel("SZE00000001", 5, 1000, 25), Tetel("FES00000002", 1, 100, 20)});
    // 10 − 5 in both stock fields, while the stock-card bytes stay the same.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 5);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "OKESZLET"), 5);
    EXPECT_EQ(Fajlok({"keszlet.dbf"}), keszlet);
    auto forg = Komponens("forg100.dbf");
    // Two turnover rows, one for each article line.
    ASSERT_EQ(forg->RecordCount(), 2);
    forg->First();
    EXPECT_TRUE(forg->FieldByName(QStringLiteral("IDOKOD"))->AsString().trimmed().endsWith(QLatin1Char('1')));
    EXPECT_EQ(forg->FieldByName(QStringLiteral("MOZGNEM"))->AsString(), "E");
    ASSERT_TRUE(fej->FindExact(m.kod));
    // 5000 + 100 = 5100.
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), 5100) << "a 20 % line counts in the totals";
    EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), 5000);
    EXPECT_DOUBLE_EQ(Fej("AFAALAP0"), 0) << "but in no base";

    // Storno gives the quantities back.
    ASSERT_EQ(lepesek->Storno(), "");
    ASSERT_TRUE(lepesek->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 10);

    // Without the flag nothing moves.
    const auto elotte = Fajlok({"cikktorzs.dbf", "forg100.dbf"});
    // false clears EGYEDIVEVO, the flag of the test's name; the article and turnover bytes must
    // then stay as they were.
    Uj({Tetel("SZE00000001", 5, 1000, 25)}, false);
    EXPECT_EQ(Fajlok({"cikktorzs.dbf", "forg100.dbf"}), elotte);
}

TEST(EgyszeruBevitel, PriceTypeAndHeaderDiscount) {
    documents::TCikk c;
    c.kod = QStringLiteral("SZE00000001");
    c.nev = QStringLiteral("Kalapács");
    c.afa = 25;
    c.eladar[0] = 1000;
    // eladar[2] is the price picked when the price-type text starts with 2.
    c.eladar[2] = 200;
    TTetelSor s;
    s.kedvezmeny = 7;  // an item discount of the line is not used
    // The text's leading digit 2 picks eladar[2] = 200, and the header discount of 5 gives 200 ×
    // 0.95 = 190.
    documents::CikkbolEgyszeru(s, c, QStringLiteral("2 Veduded ár II. kat. "), 5, QStringLiteral("2006-00001"));
    EXPECT_DOUBLE_EQ(s.egysegar, 190);
    // The quantity is set to 1.
    EXPECT_DOUBLE_EQ(s.keszlet, 1);
    EXPECT_EQ(s.cikkszam, "SZE00000001");
    // Type 0 picks eladar[0] = 1000, and the 10 discount gives 900.
    documents::CikkbolEgyszeru(s, c, QStringLiteral("0 Kisker ár"), 10, {});
    EXPECT_DOUBLE_EQ(s.egysegar, 900);
    // An empty type text falls back to eladar[0], and a discount of 0 leaves 1000.
    documents::CikkbolEgyszeru(s, c, QString(), 0, {});
    EXPECT_DOUBLE_EQ(s.egysegar, 1000);
}

TEST_F(KisFajtak, TakeOverFillsFromTheFirstFreeRowOrRefusesWhole) {
    Fajta(ElolegFajta());
    ASSERT_EQ(lepesek->Uj(), "");
    // ElolegLevonassal appends a deduction line to the given lines: same price, negated quantity,
    // no article code.
    const TTetelek elo = documents::ElolegLevonassal({Tetel("SZE00000001", 2, 1000, 25)});
    ASSERT_EQ(elo.size(), 2u);
    EXPECT_EQ(elo[1].nev, "ELŐLEG");
    EXPECT_EQ(elo[1].itj, "előleg");
    EXPECT_EQ(elo[1].cikkszam, "");
    EXPECT_DOUBLE_EQ(elo[1].keszlet, -2);
    EXPECT_DOUBLE_EQ(elo[1].egysegar, 1000);
    EXPECT_FALSE(elo[0].keszletbol || elo[1].keszletbol);

    // Filling rows 1 to 79 leaves one free row, but the pair needs two.
    for (int i = 1; i <= 79; ++i) lepesek->MunkaSorIras(i, Tetel("", 1, 1, 25));
    // The take-over is all or nothing: one row short and neither line is taken.
    EXPECT_EQ(documents::MunkaSorokbaAtvetel(*lepesek, elo),
              "A bizonylat tételei nem férnek el a 80 soros munkatáblában: még 1 sor hiányzik. Semmit nem vettem át.");
    EXPECT_DOUBLE_EQ(lepesek->MunkaSor(80).keszlet, 0) << "nothing taken";
    // Clearing row 3 makes a gap; clearing row 79 makes 78 the last row in use, so the pair fits
    // into rows 79 and 80.
    lepesek->MunkaSorIras(3, TTetelSor{});
    lepesek->MunkaSorIras(79, TTetelSor{});
    EXPECT_EQ(documents::MunkaSorokbaAtvetel(*lepesek, elo), "") << "after the last row in use";
    EXPECT_DOUBLE_EQ(lepesek->MunkaSor(3).keszlet, 0) << "a gap is not filled: the pair stays together";
    EXPECT_DOUBLE_EQ(lepesek->MunkaSor(79).keszlet, 2);
    EXPECT_DOUBLE_EQ(lepesek->MunkaSor(80).keszlet, -2);
    EXPECT_EQ(lepesek->MunkaSor(80).nev, "ELŐLEG");
    // 77 rows of 1 × 1 remain (79 filled, minus rows 3 and 79), plus 2 × 1000 − 2 × 1000 from the
    // pair, gives 77.
    EXPECT_DOUBLE_EQ(lepesek->Szam(QStringLiteral("SZAMLFT")), 77) << "the pair nets to zero";
}

}  // namespace
}  // namespace sales
