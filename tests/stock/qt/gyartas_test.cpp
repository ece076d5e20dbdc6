// Product sheets, assembly and disassembly through the business steps of
// the framework, posted by the stock posting service on real tables.
#include "data/qt/register_fixture.h"
#include "documents/munkatabla.h"
#include "stock/gyartas_fajta.h"

namespace stock::testing {
namespace {

using documents::TBizonylatLepesek;
using documents::TTetelSor;

// Two parts with 20 in stock and a product with none.
const QString A = QStringLiteral("00100000001"), B = QStringLiteral("00100000002"), P = QStringLiteral("00200000001");

// Drives the document steps without windows; each Lepesek call opens its own header, item and work
// tables, and all share one system table.
class Gyartas : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.aktev = QStringLiteral("2006");
        Feltolt("system.dbf", {{{"AKTEV", "2006"}}});
        Feltolt("cikktorzs.dbf", {{{"KOD", A}, {"NEV", "Alkatrész A"}, {"KESZLET", 20}, {"OKESZLET", 20}},
                                  {{"KOD", B}, {"NEV", "Alkatrész B"}, {"KESZLET", 20}, {"OKESZLET", 20}},
                                  {{"KOD", P}, {"NEV", "Termék"}}});
        // Opened once and handed to every step object.
        system = Komponens("system.dbf");
    }
    // Step objects hold references to the tables, so they are destroyed first, then their tables,
    // then the shared system table, all before the base tears down.
    void TearDown() override {
        lepesek.clear();
        tablak.clear();
        system.reset();
        RegisterTest::TearDown();
    }
    // Opens a catalogue table named "Tz" plus the file name without extension, e.g. "Tzcikktorzs"
    // for "cikktorzs.dbf", with progress display off.
    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(QStringLiteral("Tz") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, runtime);
        t->Open();
        return t;
    }
    // Opens the kind's header, item and work files in that order and hands the last three of
    // tablak to a new step object; the unique_ptrs keep each table's address fixed as the vector
    // grows.
    TBizonylatLepesek& Lepesek(const documents::TBizonylatFajta& f) {
        for (const char* file : {f.fej, f.tet, f.work}) tablak.push_back(Komponens(file));
        const size_t n = tablak.size();
        lepesek.push_back(std::make_unique<TBizonylatLepesek>(
            f, documents::TBizonylatTablak{*tablak[n - 3], *tablak[n - 2], *tablak[n - 1], *system}, runtime));
        return *lepesek.back();
    }
    // One part row at 25% VAT, its name built from the code.
    static TTetelSor Resz(const QString& cikk, double db, double ar) {
        TTetelSor s;
        s.cikkszam = cikk;
        s.nev = QStringLiteral("rész ") + cikk;
        s.keszlet = db;
        s.egysegar = ar;
        s.afa = 25;
        return s;
    }
    // Reads a fresh copy of the article from the master, so it sees what posting wrote.
    double Cikk(const QString& kod, const char* mezo) {
        dataset::TTzDbf t;
        t.SetName(QStringLiteral("cikkolvaso"));
        t.ShowProgress = false;
        data::BindToCatalogue(t, "cikktorzs.dbf", runtime);
        t.Open();
        t.SetOrderTo(1);
        EXPECT_TRUE(t.FindExact(kod));
        const double v = t.FieldByName(QLatin1String(mezo))->AsFloat();
        t.Close();
        return v;
    }
    // A stored sheet of P: A 2 at 100, B 0.5 at 200.
    QString Lap(TBizonylatLepesek& lap) {
        // Uj returns an empty string on success; any other text is the refusal.
        EXPECT_EQ(lap.Uj(), "");
        lap.Beallit(QStringLiteral("AVKOD"), P);
        lap.MunkaSorIras(1, Resz(A, 2, 100));
        lap.MunkaSorIras(2, Resz(B, 0.5, 200));
        const documents::TMentes m = lap.Mentes();
        EXPECT_TRUE(m.tarolva) << m.uzenet.toStdString();
        return m.kod;
    }
    // Quantities of the stored items of one document, in stored order.
    std::vector<double> Mennyisegek(TBizonylatLepesek& l, const QString& kod) {
        std::vector<double> out;
        for (const TTetelSor& s : documents::TaroltTetelek(l.Tablak().tet, kod)) out.push_back(s.keszlet);
        return out;
    }

    std::unique_ptr<dataset::TTzDbf> system;
    std::vector<std::unique_ptr<dataset::TTzDbf>> tablak;
    std::vector<std::unique_ptr<TBizonylatLepesek>> lepesek;
};

TEST_F(Gyartas, AssemblyFromASheetMakesTheProductAndConsumesTheParts) {
    TBizonylatLepesek& lap = Lepesek(GyartmanyFajta());
    const QString lapKod = Lap(lap);
    // Storing a sheet leaves P at the zero of the master.
    EXPECT_NEAR(Cikk(P, "KESZLET"), 0, 1e-9) << "a sheet moves no stock";

    TBizonylatLepesek& gy = Lepesek(GyartasFajta(runtime));
    ASSERT_EQ(gy.Uj(), "");
    EXPECT_EQ(gy.Szam(QStringLiteral("KESZLET")), 1) << "a new assembly makes one piece";
    gy.Beallit(QStringLiteral("AVKOD"), P);
    gy.Beallit(QStringLiteral("KESZLET"), 4);
    // Scales the sheet's per-piece parts by 4: A 2 → 8, B 0.5 → 2, costing 8 × 100 + 2 × 200 =
    // 1200.
    ReszekLapbol(gy, lap.Tablak().tet, lapKod);
    EXPECT_EQ(gy.MunkaSor(1).keszlet, 8);
    EXPECT_EQ(gy.MunkaSor(2).keszlet, 2);
    EXPECT_EQ(gy.Szam(QStringLiteral("SZAMLFT")), 1200);
    const documents::TMentes m = gy.Mentes();
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    EXPECT_EQ(Mennyisegek(gy, m.kod), (std::vector<double>{8, 2}));
    // 4 pieces at 1200 / 4 = 300 land on P; A drops to 20 − 8 = 12, B to 20 − 2 = 18.
    EXPECT_DOUBLE_EQ(Cikk(P, "KESZLET"), 4);
    EXPECT_DOUBLE_EQ(Cikk(P, "OERTEK"), 1200);
    EXPECT_DOUBLE_EQ(Cikk(P, "UTBESZAR"), 300);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 12);
    EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 18);

    // Modified from 4 to 5 pieces: the product has one more, not five.
    ASSERT_TRUE(gy.Tablak().fej.FindExact(m.kod));
    // Javitas opens the found assembly for change; the part rows are rewritten for 5 pieces by
    // hand.
    ASSERT_EQ(gy.Javitas(), "");
    gy.Beallit(QStringLiteral("KESZLET"), 5);
    gy.MunkaSorIras(1, Resz(A, 10, 100));
    gy.MunkaSorIras(2, Resz(B, 2.5, 200));
    ASSERT_TRUE(gy.Mentes().tarolva);
    // Only the difference is posted: P 5 at value 5 × 300 = 1500, A 20 − 10 = 10, B 20 − 2.5 =
    // 17.5.
    EXPECT_DOUBLE_EQ(Cikk(P, "KESZLET"), 5);
    EXPECT_DOUBLE_EQ(Cikk(P, "OERTEK"), 1500);
    EXPECT_DOUBLE_EQ(Cikk(P, "UTBESZAR"), 300);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 10);
    EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 17.5);
}

TEST_F(Gyartas, AnUnknownProductIsRefusedAndNoPartIsConsumed) {
    for (auto fajta : {GyartasFajta(runtime), BontasFajta(runtime)}) {
        TBizonylatLepesek& gy = Lepesek(fajta);
        // A code one digit short, a well-formed code absent from the master, and an empty code.
        for (const QString& termek : {QStringLiteral("0020000000"), QStringLiteral("00299999999"), QString()}) {
            // Each attempt restarts with Uj, since the refused save stored nothing.
            ASSERT_EQ(gy.Uj(), "");
            gy.Beallit(QStringLiteral("AVKOD"), termek);
            gy.MunkaSorIras(1, Resz(A, 3, 100));
            const documents::TMentes m = gy.Mentes();
            EXPECT_FALSE(m.tarolva);
            EXPECT_EQ(m.uzenet, "Ismeretlen cikkszám.");
            EXPECT_TRUE(gy.Tablak().fej.IsEmpty()) << "nothing stored";
            // A stays at 20 whichever kind and code was tried.
            EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 20);
        }
    }
}

TEST_F(Gyartas, DisassemblyReturnsThePartsAndIsUndoneOnModification) {
    TBizonylatLepesek& b = Lepesek(BontasFajta(runtime));
    ASSERT_EQ(b.Uj(), "");
    b.Beallit(QStringLiteral("AVKOD"), P);
    b.Beallit(QStringLiteral("KESZLET"), 2);
    b.MunkaSorIras(1, Resz(A, 4, 100));
    const documents::TMentes m = b.Mentes();
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    // Disassembling 2 of P into 4 of A at 100 takes P to −2 with value −400 and raises A to 24.
    EXPECT_DOUBLE_EQ(Cikk(P, "KESZLET"), -2);
    EXPECT_DOUBLE_EQ(Cikk(P, "OERTEK"), -400);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 24);
    // Another product: the stored one gets its pieces back.
    ASSERT_TRUE(b.Tablak().fej.FindExact(m.kod));
    ASSERT_EQ(b.Javitas(), "");
    // Swapping the product gives P its 2 back and takes 2 of B instead; the unchanged part row
    // leaves A at 24.
    b.Beallit(QStringLiteral("AVKOD"), B);
    ASSERT_TRUE(b.Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk(P, "KESZLET"), 0);
    EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 18);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 24);
}

TEST_F(Gyartas, AClosedSheetIsCopiedButNotModified) {
    TBizonylatLepesek& lap = Lepesek(GyartmanyFajta());
    const QString kod = Lap(lap);
    ASSERT_TRUE(lap.Tablak().fej.FindExact(kod));
    lap.Beallit(QStringLiteral("AVNEV1"), QStringLiteral("x"));
    // Once closed, the sheet refuses Javitas with this text.
    ASSERT_TRUE(lap.Lezaras());
    EXPECT_EQ(lap.Javitas(), "A rendelési bizonylatlezárt, nem módositható");
    // UjMasikbol starts a new sheet from the current closed one; copying is still allowed.
    ASSERT_EQ(UjMasikbol(lap), "");
    const documents::TMentes m = lap.Mentes();
    ASSERT_TRUE(m.tarolva);
    EXPECT_NE(m.kod, kod);
    // The copy has its own code and the same quantities.
    EXPECT_EQ(Mennyisegek(lap, m.kod), (std::vector<double>{2, 0.5}));
    ASSERT_TRUE(lap.Tablak().fej.FindExact(m.kod));
    EXPECT_EQ(lap.Tablak().fej.FieldByName(QStringLiteral("AVKOD"))->AsString().trimmed(), P);
    // The closed flag is not carried over to the copy.
    EXPECT_NE(lap.Tablak().fej.FieldByName(QStringLiteral("LEZARVA"))->AsString(), "L");
    EXPECT_EQ(lap.Javitas(), "") << "the copy is open";
    // Megse leaves the edit that Javitas opened.
    lap.Megse();
}

}  // namespace
}  // namespace stock::testing
