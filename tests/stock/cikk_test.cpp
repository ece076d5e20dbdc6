// New article numbers, the main-group defaults, the delete check and the
// price change by a factor.
#include "stock/cikk_lepesek.h"
#include "stock_fixture.h"

namespace stock::testing {
namespace {

// The empty subclass only gives these tests their own suite name; e, dir(), Cikk and CikkSzam come
// from StockTest.
class CikkLepesek : public StockTest {};

TEST_F(CikkLepesek, NewNumbersFollowTheLastOneAndNeverRepeat) {
    EXPECT_EQ(KovetkezoCikkszam(e, dir()).kod, "00100000001");  // an empty table
    Cikk("00100000007");
    Cikk("00100000008");
    // After 00100000007 and 00100000008 the next number is one past the highest stored,
    // 00100000009.
    EXPECT_EQ(KovetkezoCikkszam(e, dir()).kod, "00100000009");
    Cikk("00100000009");
    {   // the last number deleted: it is not issued again
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        ASSERT_TRUE(t.Keres("00100000009"));
        // Valaszt makes the found record current, so RLock and DeleteRec act on 00100000009 before
        // the lock is released.
        t.Valaszt();
        ASSERT_TRUE(e.RLock());
        ASSERT_TRUE(e.DeleteRec());
        e.Unlock();
    }
    EXPECT_EQ(KovetkezoCikkszam(e, dir()).kod, "00100000010");
    // Without a main group 001 the built-in defaults apply.
    ASSERT_TRUE(CsoportAlapertekekBeirasa(e, dir(), "00100000008"));
    Tabla t(e, dir(), "cikktorzs.dbf", 1);
    ASSERT_TRUE(t.Keres("00100000008"));
    // These values come from CsoportAlapertekekBeirasa alone, since no focsoportok.dbf row for 001
    // was written.
    EXPECT_DOUBLE_EQ(t.Szam("ARSZORZO3"), 1.1);
    EXPECT_TRUE(t.Logikai("ARK_AR2"));
    EXPECT_EQ(t.Szoveg("TIZ_AR4"), "2");
    // Nothing says otherwise: issue documents lower its stock, as the
    // invoice promises ("Az eladott anyagok csökkentik a raktárkészletet").
    EXPECT_TRUE(t.Logikai("KESZLETBOL"));
}

TEST_F(CikkLepesek, AnExhaustedGroupLooksForAGap) {
    Cikk("00100000002");
    Cikk("00199999999");
    // 00199999999 leaves no number above it in group 001, so the result reports Hatar and offers
    // the lowest unused number, 00100000001.
    UjCikkEredmeny r = KovetkezoCikkszam(e, dir());
    EXPECT_EQ(r.allapot, UjCikkEredmeny::Hatar);
    EXPECT_EQ(r.kod, "00100000001");
}

TEST_F(CikkLepesek, AGroupChoiceStartsAtFiveAndTakesTheGroupDefaults) {
    Cikk("00200000005");
    {
        Tabla fo(e, dir(), "focsoportok.dbf", 1);
        // The group row supplies the defaults: ARSZ2 is expected to reach ARSZORZO2, ARKATEGORI to
        // reach KEDV_KAT, and KESZLETBOL to be copied.
        ASSERT_EQ(fo.Hozzafuz([](Tabla& r) {
            r.SetSzoveg("KOD", "002");
            r.SetSzam("ARSZ2", 35);
            r.SetSzoveg("ARKATEGORI", "07");
            r.SetLogikai("KESZLETBOL", true);
        }), Valasz::Rendben);
    }
    Cikk("00100000001");
    // The moved article gets 00200000006, one past the 00200000005 already in group 002, and its
    // old number disappears.
    EXPECT_EQ(CsoportValtas(e, dir(), "002", "00100000001"), "00200000006");
    Tabla t(e, dir(), "cikktorzs.dbf", 1);
    ASSERT_TRUE(t.Keres("00200000006"));
    EXPECT_FALSE(t.Keres("00100000001"));
    // The lookup is repeated after the failed search for the old number so the fields read below
    // come from the new record.
    ASSERT_TRUE(t.Keres("00200000006"));
    EXPECT_DOUBLE_EQ(t.Szam("ARSZORZO2"), 35);
    EXPECT_EQ(t.Szoveg("KEDV_KAT"), "07");
    EXPECT_TRUE(t.Logikai("KESZLETBOL"));
}

TEST_F(CikkLepesek, DeletingIsRefusedWhileStockOrADocumentNamesTheArticle) {
    const std::string A = "00100000001", B = "00100000002", C = "00100000003", D = "00100000004";
    // Only A has stock, B is named as CIKKSZAM in szktet.dbf, C as AVKOD in gyartmanyfej.dbf, and
    // D nowhere, so D alone is deletable.
    Cikk(A, {{"KESZLET", 1}});
    Cikk(B);
    Cikk(C);
    Cikk(D);
    {
        Tabla t(e, dir(), "szktet.dbf", 1);
        ASSERT_EQ(t.Hozzafuz([&](Tabla& r) { r.SetSzoveg("CIKKSZAM", B); }), Valasz::Rendben);
        Tabla g(e, dir(), "gyartmanyfej.dbf", 1);
        ASSERT_EQ(g.Hozzafuz([&](Tabla& r) { r.SetSzoveg("AVKOD", C); }), Valasz::Rendben);
    }
    EXPECT_EQ(CikkTorolheto(e, dir(), A), Torolheto::VanKeszlet);
    EXPECT_EQ(CikkTorolheto(e, dir(), B), Torolheto::BizonylatonSzerepel);
    EXPECT_EQ(CikkTorolheto(e, dir(), C), Torolheto::BizonylatonSzerepel);
    EXPECT_EQ(CikkTorolheto(e, dir(), D), Torolheto::Igen);
}

TEST_F(CikkLepesek, APriceChangeByAFactorChangesTheChosenRateThenRoundsAll) {
    const std::string A = "00100000001", B = "00100000002";
    Cikk(A, {{"ELADAR", 100.4}});
    Cikk(B, {{"ELADAR", 10.5}});
    {
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        // Only A carries AFA "25", so the rate filter passed to ArValtozas picks A for the factor
        // while B is only rounded.
        ASSERT_EQ(t.ZaroltModositas(A, [](Tabla& r) { r.SetSzoveg("AFA", "25"); }), Valasz::Rendben);
    }
    // An empty result means no article was left unchanged; A goes from 100.4 to 110.44 and rounds
    // to 110.
    EXPECT_TRUE(ArValtozas(e, dir(), {A, B}, 1.1, "25", true).empty());
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ELADAR"), 110);  // 110.44
    EXPECT_DOUBLE_EQ(CikkSzam(B, "ELADAR"), 10);   // unchanged but rounded, ties to even
    EXPECT_TRUE(ArValtozas(e, dir(), {B}, 1.25, "", false).empty());
    // B now holds 10, so the factor 1.25 applied with rate "" and false gives 12.5.
    EXPECT_DOUBLE_EQ(CikkSzam(B, "ELADAR"), 12.5);
}

}  // namespace
}  // namespace stock::testing
