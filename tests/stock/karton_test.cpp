// The stock card rebuilt from stored documents.
#include <sys/wait.h>
#include <unistd.h>

#include "stock/karton_epites.h"
#include "stock_fixture.h"

namespace stock::testing {
namespace {

// Both numbers are eleven characters long, and every test here works on them; a ten-character
// prefix of them is refused in the last test.
const std::string A = "00100000001", B = "00100000002";

class Karton : public StockTest {
protected:
    // The local "helyi" directory is the one that Epit hands to KartonEpites as its local path,
    // and both articles exist before any document names them.
    void SetUp() override {
        StockTest::SetUp();
        std::filesystem::create_directories(path("helyi"));
        Cikk(A);
        Cikk(B);
    }
    // A stored document: header and items (article, quantity, price, stock flag).
    struct Sor {
        std::string cikk;
        double q, p;
        // A three-value brace list such as {A, 10, 100} leaves the flag true; {A, 7, 1, false}
        // marks an item that is not taken from stock.
        bool keszletbol = true;
    };
    // One header record goes to fej and one item record per Sor goes to tet, all under kod; an
    // ASSERT_EQ inside this helper returns only from the helper, so a failed append skips the
    // remaining items while the test itself continues.
    void Bizonylat(const char* fej, const char* tet, const std::string& kod, const std::string& datum,
                   const std::vector<Sor>& sorok, bool egyedivevo = true) {
        Tabla h(e, dir(), fej, 1);
        ASSERT_EQ(h.Hozzafuz([&](Tabla& r) {
            r.SetSzoveg("KOD", kod);
            r.SetSzoveg("AVKOD", "00007");
            r.SetDatum("DATUM", datum);
            r.SetLogikai("EGYEDIVEVO", egyedivevo);
        }), Valasz::Rendben);
        Tabla t(e, dir(), tet, 1);
        for (const Sor& s : sorok)
            ASSERT_EQ(t.Hozzafuz([&](Tabla& r) {
                r.SetSzoveg("KOD", kod);
                r.SetSzoveg("CIKKSZAM", s.cikk);
                r.SetSzam("KESZLET", s.q);
                r.SetSzam("EGYSEGAR", s.p);
                r.SetLogikai("KESZLETBOL", s.keszletbol);
            }), Valasz::Rendben);
    }
    // The local path ends in a slash so that KartonEpites can append file names to it.
    KartonEredmeny Epit(const std::string& cikk = A) { return KartonEpites(e, dir(), path("helyi/"), cikk); }
    // Each line renders as code, quantity, "@", unit price, "=", balance, and every number is
    // truncated to int, so a price of 83.33 would show as 83.
    static std::string Leiras(const KartonEredmeny& k) {
        std::string out;
        for (const KartonSor& s : k.sorok)
            out += s.mozgnem + std::to_string(static_cast<int>(s.keszlet)) + "@" +
                   std::to_string(static_cast<int>(s.egysegar)) + "=" + std::to_string(static_cast<int>(s.egyenleg)) + " ";
        return out;
    }
};

// Trace: V10@100 gives a balance of 10; V10@200 averages (10*100 + 10*200) / 20 = 150 with a
// balance of 20; the sale issues 5 at 150, leaving 15. The item without the stock flag and the
// document without an individual customer add no line. Both day-12 lines share a date; the
// receipt's key ends in 0 and the sale's in 1, in card order.
TEST_F(Karton, TheMovingAverageAndTheBalanceFollowTheDocuments) {
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00001", "20030510", {{A, 10, 100}, {B, 3, 1}});
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00002", "20030512", {{A, 10, 200}});
    Bizonylat("mszkifej.dbf", "mktet.dbf", "2003-00001", "20030512", {{A, 5, 300}, {A, 7, 1, false}});
    Bizonylat("mszkifej.dbf", "mktet.dbf", "2003-00002", "20030513", {{A, 9, 1}}, false);
    KartonEredmeny k = Epit();
    ASSERT_TRUE(k.rendben);
    EXPECT_EQ(Leiras(k), "V10@100=10 V10@150=20 E5@150=15 ");
    EXPECT_DOUBLE_EQ(k.be, 20);
    EXPECT_DOUBLE_EQ(k.ki, 5);
    EXPECT_EQ(k.sorok[2].idokod, "305121");
    EXPECT_EQ(k.sorok[1].idokod, "305120");
    // The card table holds exactly these lines, in this order.
    Tabla forg(e, dir(), "forg100.dbf", 0);
    forg.Valaszt();
    std::string lines;
    // This walks the engine's current table from the top and appends each line's code and SSZ
    // serial, so both the order and the numbering are checked.
    for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1))
        lines += forg.Szoveg("MOZGNEM") + std::to_string(static_cast<int>(forg.Szam("SSZ")));
    EXPECT_EQ(lines, "V1V2E3");
}

// Two workstations rebuilding the card of one article over and over at the
// same time: each rebuild replaces the article's lines whole, so the card
// table ends with them once, never with the lines of two rebuilds mixed.
TEST_F(Karton, TwoWorkstationsRebuildingOneCardAtOnceLeaveItsLinesOnce) {
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00001", "20030510", {{A, 10, 100}});
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00002", "20030512", {{A, 10, 200}});
    Bizonylat("mszkifej.dbf", "mktet.dbf", "2003-00001", "20030512", {{A, 5, 300}});
    ASSERT_TRUE(Epit().rendben);
    // The parent closes its tables before forking; each child builds an engine of its own with a
    // silent error handler and rebuilds the card through its own local directory, ws1 or ws2.
    e.closeAll();
    // The parent gets the child's pid back; the child never returns, exiting with 1 at the first
    // failed rebuild of its 40 and with 0 otherwise.
    auto munkahely = [this](const char* helyi) {
        std::filesystem::create_directories(path(helyi));
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        engine::Engine own;
        own.setErrorHandler([](uint16_t, const std::string&) {});
        for (int i = 0; i < 40; ++i)
            if (!KartonEpites(own, dir(), path(helyi) + "/", A, {4000, 1}).rendben) ::_exit(1);
        ::_exit(0);
    };
    const pid_t p1 = munkahely("ws1"), p2 = munkahely("ws2");
    for (pid_t p : {p1, p2}) {
        int status = 0;
        ::waitpid(p, &status, 0);
        // A child killed by a signal or exiting with 1 fails here, and the raw status is printed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    Tabla forg(e, dir(), "forg100.dbf", 0);
    forg.Valaszt();
    std::string lines;
    for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1))
        if (!e.values().deleted() && forg.Szoveg("CIKKSZAM") == A) lines += forg.Szoveg("MOZGNEM");
    EXPECT_EQ(lines, "VVE");
}

TEST_F(Karton, AYearBoundaryOfTheDecadeSortsByTheFullDate) {
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2010-00001", "20100104", {{A, 10, 300}});
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2009-00001", "20091230", {{A, 10, 100}});
    Bizonylat("szallkifej.dbf", "szktet.dbf", "2010-00001", "20100102", {{A, 4, 1}});
    KartonEredmeny k = Epit();
    // Trace: 20091230 V10@100 gives 10; 20100102 S4 at 100 gives 6; 20100104 V10@300 averages
    // (6*100 + 10*300) / 16 = 225. Ordered by the stored key text, "001040" would come before
    // "912300".
    EXPECT_EQ(Leiras(k), "V10@100=10 S4@100=6 V10@225=16 ");
    EXPECT_EQ(k.sorok[0].idokod, "912300");  // the stored key keeps its format
    EXPECT_EQ(k.sorok[2].idokod, "001040");
}

TEST_F(Karton, TheAverageRestartsAfterStockAtZeroOrBelow) {
    Bizonylat("mszkifej.dbf", "mktet.dbf", "2003-00001", "20030501", {{A, 5, 300}});
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00001", "20030502", {{A, 10, 100}});
    Bizonylat("mszkifej.dbf", "mktet.dbf", "2003-00002", "20030503", {{A, 5, 300}});
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00002", "20030504", {{A, 10, 400}});
    // After a sale of 5 from nothing, the price is 0 and the balance is -5. Blending the -5 at 0
    // with 10 at 100 would give 1000 / 5 = 200; the expected 100 shows that the average starts
    // over from the receipt's own price.
    EXPECT_EQ(Leiras(Epit()), "E5@0=-5 V10@100=5 E5@100=0 V10@400=10 ");
}

TEST_F(Karton, AnEmptyOrPartialNumberGivesNoCardAndOtherArticlesAreEmptied) {
    Bizonylat("kulbefej.dbf", "kbtet.dbf", "2003-00001", "20030510", {{A, 10, 100}, {B, 2, 100}});
    // Building B's card first leaves B's line in the card table, and the later A build has to
    // remove it.
    ASSERT_EQ(Epit(B).sorok.size(), 1u);
    EXPECT_TRUE(Epit("").sorok.empty());
    EXPECT_TRUE(Epit("0010000000").sorok.empty());
    ASSERT_EQ(Epit(A).sorok.size(), 1u);
    Tabla forg(e, dir(), "forg100.dbf", 0);
    forg.Valaszt();
    EXPECT_EQ(e.RecCount(), 1u);  // B's lines went when A's card was opened
    EXPECT_TRUE(std::filesystem::exists(path("helyi/dr_tet.dbf")));
    // The working table is created in the local directory and never in the central one.
    EXPECT_FALSE(std::filesystem::exists(path("dr_tet.dbf")));
}

}  // namespace
}  // namespace stock::testing
