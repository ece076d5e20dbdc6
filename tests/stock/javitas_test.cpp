// The stock check and repair: the count agrees with the postings of every
// kind, a drifted quantity is found and mended, consistent data is left
// alone; a product that is not an article stops its whole document.
#include "stock/keszlet_javitas.h"
#include "stock/szabalyok.h"
#include "stock_fixture.h"

namespace stock::testing {
namespace {

// A and B are parts; P in group 002 is the product of the assembly and disassembly documents.
const std::string A = "00100000001", B = "00100000002", P = "00200000001";

class Javitas : public StockTest {
protected:
    // Posts the document through the service and stores its header and
    // items, as the document windows do.
    void Bizonylat(Fajta f, const Fej& fej, const std::vector<Tetel>& tetelek) {
        // Posting comes first and the rows are stored afterwards, so stock fields change only
        // through Konyvel while KeszletEllenorzes later recounts from the stored headers and
        // items.
        Konyvelo().Konyvel(f, fej, tetelek);
        Fejlec(f, fej);
        for (const Tetel& t : tetelek) Tetelsor(f, fej.kod, t);
    }
    void Fejlec(Fajta f, const Fej& fej) {
        Tabla t(e, dir(), FejTabla(f), 1);
        ASSERT_EQ(t.Hozzafuz([&](Tabla& r) {
            r.SetSzoveg("KOD", fej.kod);
            r.SetLogikai("EGYEDIVEVO", fej.egyedivevo);
            r.SetSzoveg("AVKOD", fej.avkod);
            r.SetDatum("DATUM", fej.datum);
            r.SetSzam("KESZLET", fej.keszlet);
            r.SetSzam("SZAMLFT", fej.szamlft);
        }), Valasz::Rendben);
    }
    void Tetelsor(Fajta f, const std::string& kod, const Tetel& x) {
        Tabla t(e, dir(), TetTabla(f), 1);
        ASSERT_EQ(t.Hozzafuz([&](Tabla& r) {
            r.SetSzoveg("KOD", kod);
            r.SetSzoveg("CIKKSZAM", x.cikkszam);
            r.SetSzam("KESZLET", x.keszlet);
            r.SetSzam("EGYSEGAR", x.egysegar);
            r.SetLogikai("KESZLETBOL", x.keszletbol);
        }), Valasz::Rendben);
    }
    // Writes one numeric field directly under ZaroltModositas, bypassing posting, to make stored
    // stock drift from the documents.
    void Beallit(const std::string& cikk, const std::string& mezo, double v) {
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        ASSERT_EQ(t.ZaroltModositas(cikk, [&](Tabla& r) { r.SetSzam(mezo, v); }), Valasz::Rendben);
    }
    // Builds an assembly or disassembly header whose avkod is the product article, keszlet its
    // quantity and szamlft its value.
    static Fej Termek(const std::string& kod, const std::string& termek, double q, double v) {
        Fej f = F(kod);
        f.avkod = termek;
        f.keszlet = q;
        f.szamlft = v;
        return f;
    }
};

TEST_F(Javitas, ReceiptsAnInvoiceAndItsStornoCountFifteenAndACorruptedQuantityIsMended) {
    Cikk(A);
    Bizonylat(Fajta::Bevetel, F("2006-00001"), {T(A, 10, 100)});
    Bizonylat(Fajta::Bevetel, F("2006-00002"), {T(A, 5, 100)});
    Bizonylat(Fajta::Szamla, F("2006-00001"), {T(A, 4, 150)});
    Bizonylat(Fajta::Szamla, F("2006-00002"), {T(A, -4, 150)});
    // Receipts add 10 and 5; the invoice of 4 and its storno of -4 cancel, leaving 15.
    ASSERT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 15);
    KeszletSzamlalas s = KeszletEllenorzes(e, dir());
    ASSERT_TRUE(s.rendben) << s.hiba;
    EXPECT_EQ(s.cikkek, 1u);
    EXPECT_TRUE(s.elteresek.empty()) << "consistent data: nothing to change";

    Beallit(A, "KESZLET", 99);
    std::vector<int> halad;
    // The progress callback is expected to report 0 first and 100 last, never going backwards.
    s = KeszletEllenorzes(e, dir(), [&](int p) { halad.push_back(p); });
    ASSERT_EQ(s.elteresek.size(), 1u);
    EXPECT_EQ(s.elteresek[0].cikkszam, A);
    EXPECT_DOUBLE_EQ(s.elteresek[0].keszlet, 99);
    EXPECT_DOUBLE_EQ(s.elteresek[0].szamolt, 15);
    ASSERT_FALSE(halad.empty());
    EXPECT_EQ(halad.front(), 0);
    EXPECT_EQ(halad.back(), 100);
    EXPECT_TRUE(std::is_sorted(halad.begin(), halad.end()));

    auto k = Konyvelo();
    // The repair resets KESZLET and OKESZLET to the counted 15, while OERTEK keeps its posted
    // value.
    const KeszletJavitasEredmeny j = KeszletJavitas(k, s.elteresek);
    EXPECT_EQ(j.javitva, 1u);
    EXPECT_TRUE(j.kihagyva.empty());
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 15);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OKESZLET"), 15);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OERTEK"), 1500 - 600 + 600) << "values are not touched";
    EXPECT_TRUE(KeszletEllenorzes(e, dir()).elteresek.empty());
}

TEST_F(Javitas, TheCountFollowsThePostingOfEveryKind) {
    Cikk(A);
    Cikk(B);
    Cikk(P);
    Bizonylat(Fajta::Bevetel, F("2006-00001"), {T(A, 100, 10), T(B, 100, 20)});
    // A delivery note lowers stock; the invoice taken over from it does not.
    Bizonylat(Fajta::Szallito, F("2006-00001", "20060101", false), {T(A, 3, 15), T(B, 9, 15, false)});
    Bizonylat(Fajta::Szamla, F("2006-00003", "20060101", false), {T(A, 3, 15)});
    Bizonylat(Fajta::Szamla, F("2006-00004"), {T(A, 1, 15), T(B, 8, 15, false)});
    // Receipt sales and offers lower stock when their header says so.
    Bizonylat(Fajta::Nyugta, F("2006-00001"), {T(A, 2, 15, false)});
    Bizonylat(Fajta::Nyugta, F("2006-00002", "20060101", false), {T(A, 20, 15)});
    Bizonylat(Fajta::Ajanlat, F("2006-00001"), {T(B, 4, 15)});
    Bizonylat(Fajta::Ajanlat, F("2006-00002", "20060101", false), {T(B, 40, 15)});
    Bizonylat(Fajta::Eloleg, F("2006-00001"), {T(A, 7, 15)});
    Bizonylat(Fajta::VevoRendeles, F("2006-00001"), {T(A, 7, 15)});
    Bizonylat(Fajta::SzallitoRendeles, F("2006-00001"), {T(A, 7, 15)});
    // Assembly of 3 P using 2 A each, disassembly of one P into 2 A.
    Bizonylat(Fajta::Gyartas, Termek("2006-00001", P, 3, 60), {T(A, 6, 10)});
    Bizonylat(Fajta::Bontas, Termek("2006-00001", P, 1, 20), {T(A, 2, 10)});
    // A product that is not an article: the posting refuses it all.
    Bizonylat(Fajta::Gyartas, Termek("2006-00002", "00299999999", 5, 50), {T(A, 10, 5)});
    // An item whose header is gone.
    Tetelsor(Fajta::Szamla, "2006-09999", T(A, 50, 1));

    // A: 100 received, minus 3 delivered, 1 invoiced, 2 on the first receipt sale (its header
    // decides despite the item flag), 6 used in assembly, plus 2 from disassembly; advance, both
    // orders, the refused assembly and the orphan item move nothing.
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 100 - 3 - 1 - 2 - 6 + 2);
    // B loses only the 4 offered under a stock-lowering header; items flagged false on the
    // delivery note and invoice, and the second offer, leave it alone.
    EXPECT_DOUBLE_EQ(CikkSzam(B, "KESZLET"), 100 - 4);
    // P gains 3 by assembly and loses 1 by disassembly.
    EXPECT_DOUBLE_EQ(CikkSzam(P, "KESZLET"), 3 - 1);
    const KeszletSzamlalas s = KeszletEllenorzes(e, dir());
    ASSERT_TRUE(s.rendben) << s.hiba;
    // Consistent data must yield no difference at all, so each one is reported with its stored and
    // counted quantity.
    for (const KeszletElteres& x : s.elteresek)
        ADD_FAILURE() << x.cikkszam << ": " << x.keszlet << " -> " << x.szamolt;

    // Zeroed quantities are counted back to exactly the posted ones.
    for (const std::string& c : {A, B, P}) Beallit(c, "KESZLET", 0);
    Beallit(B, "OKESZLET", 0);
    auto k = Konyvelo();
    // Repairing from the zeroed state must count every quantity back, OKESZLET included, to the
    // same values the postings produced.
    KeszletJavitas(k, KeszletEllenorzes(e, dir()).elteresek);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 90);
    EXPECT_DOUBLE_EQ(CikkSzam(B, "OKESZLET"), 96);
    EXPECT_DOUBLE_EQ(CikkSzam(P, "KESZLET"), 2);
}

TEST_F(Javitas, AnArticlePostedAfterTheCheckIsLeftForTheNextCheck) {
    Cikk(A, {{"KESZLET", 7}, {"OKESZLET", 7}});
    const KeszletSzamlalas s = KeszletEllenorzes(e, dir());
    // With no documents stored, the check counts 0 against the stored 7, giving one difference.
    ASSERT_EQ(s.elteresek.size(), 1u);
    ASSERT_TRUE(Konyvelo().Konyvel(Fajta::Bevetel, F("2006-00001"), {T(A, 1, 1)}).rendben);
    auto k = Konyvelo();
    const KeszletJavitasEredmeny j = KeszletJavitas(k, s.elteresek);
    EXPECT_EQ(j.javitva, 0u);
    // The receipt posted after the check changes A, so the repair leaves it alone, lists it in
    // kihagyva and KESZLET stays at the posted 8.
    EXPECT_EQ(j.kihagyva, std::vector<std::string>{A});
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 8);
}

TEST_F(Javitas, AnEmptyArticleTableFinishesAtOnce) {
    const KeszletSzamlalas s = KeszletEllenorzes(e, dir());
    EXPECT_TRUE(s.rendben);
    EXPECT_EQ(s.cikkek, 0u);
    EXPECT_TRUE(s.elteresek.empty());
}

// For both kinds, an unknown product makes the posting fail as a whole: termekNemKonyvelt is set,
// item index 0 is reported unposted and A keeps its 10.
TEST_F(Javitas, AProductThatIsNotAnArticleMovesNoPart) {
    Cikk(A, {{"KESZLET", 10}, {"OKESZLET", 10}});
    for (Fajta f : {Fajta::Gyartas, Fajta::Bontas}) {
        const Eredmeny r = Konyvelo().Konyvel(f, Termek("2006-00001", "00299999999", 1, 10), {T(A, 2, 5)});
        EXPECT_FALSE(r.rendben);
        EXPECT_TRUE(r.termekNemKonyvelt);
        EXPECT_EQ(r.nemKonyvelt, std::vector<size_t>{0});
        EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 10);
    }
}

}  // namespace
}  // namespace stock::testing
