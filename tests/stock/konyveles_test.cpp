// The posting service on real tables: what each document kind changes,
// its gates, reversal, exact article match and the price update.
#include <sys/wait.h>
#include <unistd.h>

#include "stock_fixture.h"

namespace stock::testing {
namespace {

// These are three eleven-character numbers; C matters only in the lock test, as the item after the
// refused one.
const std::string A = "00100000001", B = "00100000002", C = "00100000003";

// No state of its own: every test uses StockTest's article and posting helpers.
class Konyveles : public StockTest {};

TEST_F(Konyveles, ReceiptsAndASaleKeepTheSettlementPrice) {
    Cikk(A);
    auto k = Konyvelo();
    // The receipt of 10 at 100 sets the quantity, the value 1000 and the settlement price 100.
    ASSERT_TRUE(k.Konyvel(Fajta::Bevetel, F("2003-00001"), {T(A, 10, 100)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OKESZLET"), 10);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OERTEK"), 1000);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "EGYSEGAR"), 100);
    // The sale lowers OERTEK by 4 at the settlement price, so 1000 - 400 = 600 remains, and it
    // records KIERTEK as 4 at the sale price, 4 * 150 = 600; the sale price itself never enters
    // the stock value.
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00001"), {T(A, 4, 150)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OERTEK"), 400);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OKESZLET"), 6);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KIERTEK"), 600);
    // Trace: 6 in stock worth 400, plus 6 at 100, gives 12 worth 1000, and 1000 / 12 = 83.333....
    ASSERT_TRUE(k.Konyvel(Fajta::Bevetel, F("2003-00002"), {T(A, 6, 100)}).rendben);
    // Stored with two decimals.
    EXPECT_DOUBLE_EQ(CikkSzam(A, "EGYSEGAR"), 83.33);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 12);
    EXPECT_DOUBLE_EQ(FoRaktar(A), 12);
    // Only the sale writes a card line; the two receipts write none, as the Bevetel case below
    // also expects.
    ASSERT_EQ(Karton().size(), 1u);
    EXPECT_EQ(Karton()[0].mozgnem, "E");
    EXPECT_EQ(Karton()[0].idokod, "305171");
    EXPECT_DOUBLE_EQ(Karton()[0].egysegar, 100);  // the settlement price at the sale
    EXPECT_DOUBLE_EQ(Karton()[0].eladar, 150);
}

// Each kind with one item of 2 at 10 on an article that starts at zero.
struct Eset {
    // The kind's name also names the generated test case.
    const char* nev;
    Fajta fajta;
    // egyedivevo goes into the document header and keszletbol into the single item.
    bool egyedivevo, keszletbol;
    Mezok valtozas;       // fields that change (others stay 0)
    double foraktar;      // the main-warehouse line (-1e9: no line)
    const char* karton;   // card codes written
};

class KonyvelesFajtak : public Konyveles, public ::testing::WithParamInterface<Eset> {};

TEST_P(KonyvelesFajtak, ChangesWhatTheKindChanges) {
    const Eset& c = GetParam();
    Cikk(A);
    const Mezok elotte = CikkMezok(A);
    auto k = Konyvelo();
    Fej f = F("2003-00009", "20030517", c.egyedivevo);
    if (c.fajta == Fajta::Gyartas || c.fajta == Fajta::Bontas) {
        Cikk(B);  // the product
        f.avkod = B;
    }
    // Assembly and disassembly put the product B into the header, so A is the part in those cases
    // and only A's fields are checked.
    ASSERT_TRUE(k.Konyvel(c.fajta, f, {T(A, 2, 10, c.keszletbol)}).rendben);
    Mezok vart = elotte;
    // The expected map is the whole field map before posting, with only the listed fields
    // replaced, so any unlisted field that changes fails the comparison.
    for (const auto& [name, v] : c.valtozas) vart[name] = v;
    EXPECT_EQ(CikkMezok(A), vart);
    EXPECT_DOUBLE_EQ(FoRaktar(A), c.foraktar);
    std::string kodok;
    for (const KartonSor& s : Karton()) kodok += s.mozgnem;
    EXPECT_EQ(kodok, c.karton);
}

// These are the fields that an issue of 2 worth 20 lowers; kinds that issue stock reuse this map.
const Mezok kKiadas = {{"KESZLET", -2}, {"OKESZLET", -2}, {"ERTEK", -20}, {"OERTEK", -20}};
// The map is taken by value, so each case gets its own copy with the one extra field set.
Mezok plus(Mezok m, const std::string& f, double v) { m[f] = v; return m; }

// Read row by row: an invoice needs both the stock flag and an individual customer; a receipt sale
// posts even without the stock flag but not without the customer; a delivery note posts without
// the customer but not without the flag; an advance changes nothing; orders touch only LEKOTVE or
// RENDELVE; only invoices and delivery notes write a main-warehouse line.
INSTANTIATE_TEST_SUITE_P(
    Fajtak, KonyvelesFajtak,
    ::testing::Values(
        Eset{"Bevetel", Fajta::Bevetel, true, true,
             {{"KESZLET", 2}, {"OKESZLET", 2}, {"ERTEK", 20}, {"OERTEK", 20}, {"BEERTEK", 20}, {"EGYSEGAR", 10}}, 2, ""},
        Eset{"Szamla", Fajta::Szamla, true, true, plus(kKiadas, "KIERTEK", 20), -2, "E"},
        Eset{"SzamlaNemKeszletbol", Fajta::Szamla, true, false, {}, -1e9, ""},
        Eset{"SzamlaNemEgyedivevo", Fajta::Szamla, false, true, {}, -1e9, ""},
        Eset{"Nyugta", Fajta::Nyugta, true, false, kKiadas, -1e9, "E"},
        Eset{"NyugtaNemEgyedivevo", Fajta::Nyugta, false, true, {}, -1e9, ""},
        Eset{"Ajanlat", Fajta::Ajanlat, true, true, kKiadas, -1e9, "E"},
        Eset{"Szallito", Fajta::Szallito, false, true, kKiadas, -2, ""},
        Eset{"SzallitoNemKeszletbol", Fajta::Szallito, true, false, {}, -1e9, ""},
        Eset{"Eloleg", Fajta::Eloleg, true, true, {}, -1e9, ""},
        Eset{"VevoRendeles", Fajta::VevoRendeles, false, false, {{"LEKOTVE", 2}}, -1e9, ""},
        Eset{"SzallitoRendeles", Fajta::SzallitoRendeles, false, false, {{"RENDELVE", 2}}, -1e9, ""},
        Eset{"GyartasAlkatresz", Fajta::Gyartas, true, true, kKiadas, -1e9, ""},
        Eset{"BontasAlkatresz", Fajta::Bontas, true, true,
             {{"KESZLET", 2}, {"OKESZLET", 2}, {"ERTEK", 20}, {"OERTEK", 20}, {"BEERTEK", 20}, {"EGYSEGAR", 10}}, -1e9,
             "BB"}),
    [](const ::testing::TestParamInfo<Eset>& i) { return std::string(i.param.nev); });

TEST_F(Konyveles, ReversalRestoresEveryFieldExactly) {
    const Mezok start = {{"KESZLET", 10}, {"OKESZLET", 10}, {"ERTEK", 1000}, {"OERTEK", 1000}, {"BEERTEK", 1000},
                         {"KIERTEK", 30}, {"EGYSEGAR", 100}, {"LEKOTVE", 3}, {"RENDELVE", 4}};
    // Each kind first posts the same two items, a fractional 2.5 and a negative -1, and then
    // reverses them.
    for (Fajta f : {Fajta::Bevetel, Fajta::Szamla, Fajta::Nyugta, Fajta::Szallito, Fajta::Ajanlat, Fajta::VevoRendeles,
                    Fajta::SzallitoRendeles, Fajta::Gyartas, Fajta::Bontas}) {
        SCOPED_TRACE(static_cast<int>(f));
        // The tables are closed before the directory is deleted and rebuilt, so each kind starts
        // from the same two articles with the same start fields.
        e.closeAll();
        std::filesystem::remove_all(dir());
        std::filesystem::create_directories(dir());
        Cikk(A, start);
        Cikk(B, start);
        auto k = Konyvelo();
        Fej fej = F("2003-00003");
        fej.avkod = B;  // the product of an assembly or disassembly
        fej.keszlet = 4;
        fej.szamlft = 1000;
        std::vector<Tetel> tetelek = {T(A, 2.5, 200), T(A, -1, 100)};
        ASSERT_TRUE(k.Konyvel(f, fej, tetelek).rendben);
        // A reversal that restores fields is only meaningful if the posting changed them, so a
        // kind that changed nothing stops here.
        ASSERT_NE(CikkMezok(A), start);
        ASSERT_TRUE(k.Visszavon(f, fej, tetelek).rendben);
        EXPECT_EQ(CikkMezok(A), start);
        if (f == Fajta::Gyartas || f == Fajta::Bontas) {
            EXPECT_EQ(CikkMezok(B), start);
        }
        const double line = FoRaktar(A);
        // The main-warehouse line may either be gone (-1e9) or stay with zero quantity.
        EXPECT_TRUE(line == -1e9 || line == 0) << line;
        // Any card line left after the reversal is reported as a failure.
        for (const KartonSor& s : Karton()) ADD_FAILURE() << s.mozgnem << " " << s.cikkszam << " " << s.keszlet;
    }
}

TEST_F(Konyveles, OnlyAnExactArticleNumberChangesStock) {
    Cikk(A);
    Cikk("0010000000");  // ten characters: a prefix of A
    auto k = Konyvelo();
    // The empty number, the prefix "001" and the unknown 00100000009 post nothing; only the 3
    // issued on the exact ten-character number counts.
    ASSERT_TRUE(k.Konyvel(Fajta::Szallito, F("2003-00001"),
                          {T("", 1, 1), T("001", 1, 1), T("00100000009", 1, 1), T("0010000000", 3, 1)})
                    .rendben);
    // A is untouched even though "0010000000" is a prefix of it.
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 0);
    EXPECT_DOUBLE_EQ(CikkSzam("0010000000", "KESZLET"), -3);
    EXPECT_DOUBLE_EQ(FoRaktar("00100000009"), -1e9);
}

TEST_F(Konyveles, ADeletedArticleIsNotPosted) {
    Cikk(A);
    {
        // The record is locked before it is deleted and unlocked right after, so the next Cikk
        // call can add a record under the same number.
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        ASSERT_TRUE(t.Keres(A));
        t.Valaszt();
        ASSERT_TRUE(e.RLock());
        ASSERT_TRUE(e.DeleteRec());
        e.Unlock();
    }
    Cikk(A, {{"KESZLET", 7}});  // a new article under the number
    // The posting lands on the live record: LEKOTVE becomes 1, and the new record's KESZLET of 7
    // is kept.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::VevoRendeles, F("x"), {T(A, 1, 1)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "LEKOTVE"), 1);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 7);
}

TEST_F(Konyveles, SerialNumbersGetLinesOfTheirOwn) {
    Cikk(A);
    Tetel x = T(A, 3, 10), y = T(A, 2, 10);
    x.gyariszam = "SN1";
    y.gyariszam = "SN2";
    // Items with the same serial number add up on one line (3 + 3 = 6), and each serial number
    // gets a line of its own.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bevetel, F("b1"), {x, y, x}).rendben);
    EXPECT_DOUBLE_EQ(FoRaktar(A, "SN1"), 6);
    EXPECT_DOUBLE_EQ(FoRaktar(A, "SN2"), 2);
}

TEST_F(Konyveles, AStornoInvoiceRaisesTheStockAgain) {
    Cikk(A, {{"KESZLET", 5}, {"OKESZLET", 5}});
    auto k = Konyvelo();
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00001"), {T(A, 2, 10)}).rendben);
    // A negative quantity reverses the sale: stock goes 5 - 2 + 2 = 5, and KIERTEK goes 20 - 20 =
    // 0.
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00002"), {T(A, -2, 10)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 5);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KIERTEK"), 0);
    EXPECT_DOUBLE_EQ(Karton()[1].keszlet, -2);
}

TEST_F(Konyveles, ReversingADocumentRemovesOnlyItsOwnCardLines) {
    Cikk(A);
    auto k = Konyvelo();
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00001"), {T(A, 1, 10)}).rendben);
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00002"), {T(A, 1, 10), T(A, 2, 10)}).rendben);
    ASSERT_TRUE(k.Konyvel(Fajta::Szamla, F("2003-00003"), {T(A, 1, 10)}).rendben);
    // The reversal is given the same header and items; both of 00002's lines go, and the lines of
    // the documents before and after it stay.
    ASSERT_TRUE(k.Visszavon(Fajta::Szamla, F("2003-00002"), {T(A, 1, 10), T(A, 2, 10)}).rendben);
    std::string kodok;
    for (const KartonSor& s : Karton()) kodok += s.kod + " ";
    EXPECT_EQ(kodok, "2003-00001 2003-00003 ");
}

TEST_F(Konyveles, AssemblyPostsTheProductFromItsParts) {
    const std::string P = "00200000001";
    Cikk(P);
    Cikk(A, {{"KESZLET", 10}});
    Cikk(B, {{"KESZLET", 10}});
    Fej fej = F("2003-00001");
    fej.avkod = P;
    fej.keszlet = 4;
    fej.szamlft = 1000;
    // Trace: P takes the header's quantity 4 and value 1000, so UTBESZAR is 1000 / 4 = 250; each
    // part drops by its item's quantity, so A has 10 - 8 = 2 and B has 10 - 4 = 6.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Gyartas, fej, {T(A, 8, 100), T(B, 4, 50)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "KESZLET"), 4);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "OERTEK"), 1000);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "BEERTEK"), 1000);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "UTBESZAR"), 250);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 2);
    EXPECT_DOUBLE_EQ(CikkSzam(B, "KESZLET"), 6);
}

TEST_F(Konyveles, DisassemblyWritesTheProductAndPartCardLines) {
    const std::string P = "00200000001";
    Cikk(P, {{"KESZLET", 5}, {"UTBESZAR", 300}});
    Cikk(A, {{"KESZLET", 10}, {"OKESZLET", 10}, {"OERTEK", 900}});
    Fej fej = F("2003-00004", "20091231");
    fej.avkod = P;
    fej.keszlet = 2;
    fej.szamlft = 600;
    // P goes 5 - 2 = 3; A takes in 2 at 50, so OKESZLET goes 10 + 2 = 12 and OERTEK goes 900 + 100
    // = 1000.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bontas, fej, {T(A, 2, 50)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "KESZLET"), 3);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "EGYSEGAR"), 83.33);  // 1000 / 12 at two decimals
    std::vector<KartonSor> k = Karton();
    // The product's line comes first, with key 912311, ahead of the part's line, with key 912310,
    // on the same date 20091231.
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].cikkszam, P);
    EXPECT_EQ(k[0].avnev, "Termék szétszerelése -");
    EXPECT_EQ(k[0].idokod, "912311");
    EXPECT_DOUBLE_EQ(k[0].beszar, 300);  // the product's last purchase price
    EXPECT_EQ(k[1].avnev, "Termék szétszerelése +");
    EXPECT_EQ(k[1].idokod, "912310");
    EXPECT_DOUBLE_EQ(k[1].egysegar, 50);
}

// Reversing an assembly or a disassembly prices again the article that
// went out as well: settlement price = OERTEK / OKESZLET after the reversal.
TEST_F(Konyveles, AReversedAssemblyOrDisassemblyRepricesTheArticleThatWentOut) {
    // This local Eset hides the file-level Eset within this test.
    struct Eset {
        const char* nev;
        Fajta fajta;
        std::string termek, alkatresz;
        double ar;  // settlement price of the article that went out, after the reversal
    };
    // Assembly: part 10 / 1000, 3 issued at 100 (7 / 700), a receipt of 3
    // at 200 (10 / 1300, 130), the reversal gives back 3 / 300: 1600 / 13.
    // Disassembly: product 5 / 500, 2 taken apart for 200 (3 / 300), a
    // receipt of 3 at 200 (6 / 900, 150), the reversal: 1100 / 8.
    const Eset esetek[] = {{"assembly", Fajta::Gyartas, "00200000001", "00100000011", 123.08},
                           {"disassembly", Fajta::Bontas, "00200000002", "00100000012", 137.5}};
    // Each case uses its own product and part numbers, so the two cases share no article although
    // they share the directory; ki is the article that went out.
    for (const Eset& c : esetek) {
        Cikk(c.termek, {{"KESZLET", 5}, {"OKESZLET", 5}, {"ERTEK", 500}, {"OERTEK", 500}, {"EGYSEGAR", 100}});
        Cikk(c.alkatresz, {{"KESZLET", 10}, {"OKESZLET", 10}, {"ERTEK", 1000}, {"OERTEK", 1000}, {"EGYSEGAR", 100}});
        const bool gyartas = c.fajta == Fajta::Gyartas;
        Fej fej = F(gyartas ? "2003-00001" : "2003-00002");
        fej.avkod = c.termek;
        fej.keszlet = gyartas ? 1 : 2;
        fej.szamlft = gyartas ? 300 : 200;
        const std::vector<Tetel> tetelek = {gyartas ? T(c.alkatresz, 3, 100) : T(c.alkatresz, 2, 50)};
        const std::string ki = gyartas ? c.alkatresz : c.termek;
        ASSERT_TRUE(Konyvelo().Konyvel(c.fajta, fej, tetelek).rendben) << c.nev;
        ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bevetel, F("2003-00009"), {T(ki, 3, 200)}).rendben) << c.nev;
        ASSERT_DOUBLE_EQ(CikkSzam(ki, "EGYSEGAR"), gyartas ? 130 : 150) << c.nev;
        ASSERT_TRUE(Konyvelo().Visszavon(c.fajta, fej, tetelek).rendben) << c.nev;
        // 1600 / 13 = 123.0769... is stored at two decimals as 123.08.
        EXPECT_DOUBLE_EQ(CikkSzam(ki, "EGYSEGAR"), c.ar) << c.nev;
    }
}

TEST_F(Konyveles, TheSettlementPriceIsKeptWhileStockIsZeroOrBelow) {
    Cikk(A, {{"KESZLET", -5}, {"OKESZLET", -5}, {"OERTEK", -500}, {"EGYSEGAR", 100}});
    // Stock goes -5 + 3 = -2; while it is not above zero the price stays 100 instead of being
    // recomputed from a negative quantity.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bevetel, F("b"), {T(A, 3, 300)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OKESZLET"), -2);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "EGYSEGAR"), 100);
    // At exactly zero stock (-2 + 2) the price is also kept.
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bevetel, F("b"), {T(A, 2, 300)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "EGYSEGAR"), 100);  // zero stock
}

TEST_F(Konyveles, AReceiptUpdatesThePrices) {
    Cikk(A, {{"MAXBESZAR", 100}, {"ARSZORZO1", 20}, {"ARSZORZO2", 50}, {"ELADAR2", 7}, {"UTBESZAR", 90}}, 0);
    CikkLogikai(A, "BESZARBOL1", true);
    // Konyvelo(1.1) supplies the multiplier behind ELADAR. ELADAR1 follows the purchase price
    // because BESZARBOL1 is set; ELADAR2 has a multiplier of 50, but its flag is not set here.
    // MAXBESZAR rises from 100 to the new price.
    ASSERT_TRUE(Konyvelo(1.1).Konyvel(Fajta::Bevetel, F("b"), {T(A, 1, 123.456)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "UTBESZAR"), 123.46);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "MAXBESZAR"), 123.46);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR"), 136);   // 135.80 rounded whole
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR1"), 148);  // 1.2 x 123.456
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR2"), 7);    // not computed
    // A zero price is a price not known: it keeps the last purchase price
    // and every sale price, also with the multiplier and a computed price on.
    ASSERT_TRUE(Konyvelo(1.1).Konyvel(Fajta::Bevetel, F("b"), {T(A, 1, 0)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 2);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "UTBESZAR"), 123.46);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR"), 136);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR1"), 148);
    // A line of quantity 0 moves nothing, its price included.
    ASSERT_TRUE(Konyvelo(1.1).Konyvel(Fajta::Bevetel, F("b"), {T(A, 0, 500)}).rendben);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 2);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "UTBESZAR"), 123.46);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "MAXBESZAR"), 123.46);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR"), 136);
}

TEST_F(Konyveles, ARefusedLockStopsThePostingAndNamesTheItemsLeft) {
    Cikk(A);
    Cikk(B);
    Cikk(C);
    // The child locks B's record and signals on the ready pipe, then holds the lock until the
    // parent writes to the done pipe after posting, so B stays locked during the whole posting.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Engine other;
        other.setErrorHandler([](uint16_t, const std::string&) {});
        Tabla t(other, dir(), "cikktorzs.dbf", 1);
        if (!t.Keres(B)) ::_exit(1);
        t.Valaszt();
        if (!other.RLock()) ::_exit(2);
        (void)!::write(ready[1], "x", 1);
        char ch;
        (void)!::read(done[0], &ch, 1);
        ::_exit(0);
    }
    char ch;
    ASSERT_EQ(::read(ready[0], &ch, 1), 1);
    KonyvelesiBeallitas b;
    b.kozpontiDir = dir();
    b.zarolas = {2, 1};
    // A posts; B's lock is refused at index 1; the empty item at index 2 is not reported; C at
    // index 3 is left unposted because the posting stopped.
    std::vector<Tetel> tetelek = {T(A, 1, 1), T(B, 1, 1), T("", 0, 0), T(C, 1, 1)};
    Eredmeny r = KeszletKonyvelo(e, b).Konyvel(Fajta::VevoRendeles, F("x"), tetelek);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The posting fails as a whole, but A's LEKOTVE of 1 is not undone.
    EXPECT_FALSE(r.rendben);
    EXPECT_EQ(r.nemKonyvelt, (std::vector<size_t>{1, 3}));
    EXPECT_NE(r.Uzenet(tetelek).find("00100000002"), std::string::npos);
    EXPECT_NE(r.Uzenet(tetelek).find("javító"), std::string::npos);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "LEKOTVE"), 1);
    EXPECT_DOUBLE_EQ(CikkSzam(B, "LEKOTVE"), 0);
    EXPECT_DOUBLE_EQ(CikkSzam(C, "LEKOTVE"), 0);
}

TEST_F(Konyveles, ItemsAreReadFromAnItemTableByDocument) {
    {
        Tabla t(e, dir(), "mktet.dbf", 1);
        for (const char* kod : {"2003-00001", "2003-00002", "2003-00001"})
            ASSERT_EQ(t.Hozzafuz([&](Tabla& r) {
                r.SetSzoveg("KOD", kod);
                r.SetSzoveg("CIKKSZAM", A);
                r.SetSzam("KESZLET", 2);
                r.SetLogikai("KESZLETBOL", true);
            }), Valasz::Rendben);
    }
    // Only the two items whose KOD equals "2003-00001" are read; with no code given, all three are
    // read.
    EXPECT_EQ(TetelekBeolvasasa(e, dir(), "mktet.dbf", "2003-00001").size(), 2u);
    EXPECT_EQ(TetelekBeolvasasa(e, dir(), "mktet.dbf").size(), 3u);
    // A prefix of a document code matches nothing, so the code is compared whole.
    EXPECT_TRUE(TetelekBeolvasasa(e, dir(), "mktet.dbf", "2003").empty());
    // Receipt-sale items carry no stock flag: they count as stock items.
    EXPECT_TRUE(TetelekBeolvasasa(e, dir(), "nyugtatet.dbf").empty());
}

}  // namespace
}  // namespace stock::testing
