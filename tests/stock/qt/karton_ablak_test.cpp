// The stock card window over a rebuilt card, its report, and the
// sub-warehouse windows.
#include "data/qt/register_fixture.h"
#include "stock/Ualraktar.h"
#include "stock/Uforakkarton.h"
#include "stock/Ufforaktar.h"
#include "stock/Uraktarak.h"

namespace stock::testing {
namespace {

// Whether any column of the grid opens a cell editor.
bool VanSzerkesztheto(platform::TDBGrid& racs) {
    // Tries each column in turn and answers true at the first one whose editor opens; the
    // selection is left on the last column tried.
    for (int c = 0; c < racs.ColumnCount(); ++c) {
        racs.SetSelectedIndex(c);
        racs.ShowEditor();
        if (racs.EditorMode()) return true;
    }
    return false;
}

// One article with 15 in stock and 2 reserved, two receipts of 10 at 100 and at 200, and one issue
// of 5 at 300.
class KartonAblak : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.tulajdonos = QStringLiteral("Bemutató KFT");
        Feltolt("cikktorzs.dbf", {{{"KOD", "00100000001"}, {"NEV", "Csavar"}, {"KESZLET", 15}, {"LEKOTVE", 2}}});
        Feltolt("kulbefej.dbf", {{{"KOD", "2003-00001"}, {"DATUM", QDate(2003, 5, 10)}},
                                 {{"KOD", "2003-00002"}, {"DATUM", QDate(2003, 5, 12)}}});
        Feltolt("kbtet.dbf", {{{"KOD", "2003-00001"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 10}, {"EGYSEGAR", 100}},
                              {{"KOD", "2003-00002"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 10}, {"EGYSEGAR", 200}}});
        Feltolt("mszkifej.dbf", {{{"KOD", "2003-00001"}, {"DATUM", QDate(2003, 5, 12)}, {"EGYEDIVEVO", true}}});
        Feltolt("mktet.dbf", {{{"KOD", "2003-00001"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 5}, {"EGYSEGAR", 300},
                               {"KESZLETBOL", true}}});
    }
};

TEST_F(KartonAblak, TheCardOfAPickedArticleShowsItsMovementsAndSums) {
    // The main-stock picker is scripted to take its current row with BitBtn1, which opens the card
    // of that article.
    std::unique_ptr<Tfforaktar> foraktar(platform::CreateForm<Tfforaktar>(*adat, runtime));
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) { foraktar->BitBtn1->Click(); });
    dialogs.ExpectForm<Tforakkarton>([&](Tforakkarton& k) {
        // While the card is open the breadcrumb carries its title; it goes back to "  >" once
        // AnyagkartonMegnyitas returns.
        EXPECT_EQ(runtime.muveletsor, QStringLiteral("  >Főraktár anyagkartonja ->"));
        EXPECT_EQ(k.mcikkszam->Text(), "00100000001");
        EXPECT_EQ(k.dbcikknev->Caption(), "Csavar");
        EXPECT_EQ(k.lekotve->Text(), "2,00");
        EXPECT_EQ(k.bevossz->Text(), "20,00");
        EXPECT_EQ(k.kiadossz->Text(), "5,00");
        EXPECT_EQ(k.keszleten->Text(), "15,00");
        // Movements in date order: receipt of 10, receipt of 10, issue of 5.
        EXPECT_EQ(Lathato(*k.TzDbfforg100, "MOZGNEM"), (QStringList{"V", "V", "E"}));
        // The second row shows the running average (10 × 100 + 10 × 200) / 20 = 150, and the issue
        // is priced at that average, not at its own 300.
        EXPECT_EQ(Lathato(*k.TzDbfforg100, "EGYSEGAR"), (QStringList{"100", "150", "150"}));
        EXPECT_EQ(Lathato(*k.TzDbfforg100, "EGYENLEG"), (QStringList{"10", "20", "15"}));
        // Prepare builds the pages without showing a preview; all their texts joined with "|" are
        // searched.
        report::TXRPageModel lapok = k.Jelentes().Prepare();
        QString szoveg;
        for (const auto& lap : lapok.Pages)
            for (const auto& t : lap.Texts) szoveg += t.Text + "|";
        EXPECT_TRUE(szoveg.contains("Egy anyag kartontja"));
        EXPECT_TRUE(szoveg.contains("00100000001 Csavar"));
        EXPECT_TRUE(szoveg.contains("2003-00002"));
        // Either decimal separator is accepted.
        EXPECT_TRUE(szoveg.contains("20.00") || szoveg.contains("20,00"));
        k.BitBtn2->Click();
    });
    AnyagkartonMegnyitas(runtime, *foraktar);
    EXPECT_EQ(runtime.muveletsor, QStringLiteral("  >"));
    // Leaving the picker without a choice opens no card.
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) { foraktar->BitBtn2->Click(); });
    AnyagkartonMegnyitas(runtime, *foraktar);
}

TEST_F(KartonAblak, SubWarehousesListOnlyWarehousesAndTheirLinesInStock) {
    // VANVOZUZE marks which clients are warehouses: 00001 and 00003 are, 00002 is not.
    Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Főraktár"}, {"VANVOZUZE", true}},
                             {{"KOD", "00002"}, {"NEV1", "Vevő Kft"}, {"VANVOZUZE", false}},
                             {{"KOD", "00003"}, {"NEV1", "Bolt raktár"}, {"VANVOZUZE", true}}});
    // AVCKGYRSZ is the warehouse code, the article code and the factory number run together.
    Feltolt("keszlet.dbf", {{{"AVCKGYRSZ", "0000100100000001SN1"}, {"GYARISZAM", "SN1"}, {"VOZUZESZAM", "00001"}, {"CIKKSZAM", "00100000001"},
                             {"KESZLET", 2}, {"EGYSEGAR", 10}, {"NEV", "Csavar"}},
                            {{"AVCKGYRSZ", "0000100100000001SN2"}, {"GYARISZAM", "SN2"}, {"VOZUZESZAM", "00001"}, {"CIKKSZAM", "00100000001"},
                             {"KESZLET", 3}, {"NEV", "Csavar"}},
                            {{"AVCKGYRSZ", "0000100100000002"}, {"VOZUZESZAM", "00001"}, {"CIKKSZAM", "00100000002"},
                             {"KESZLET", 0}, {"NEV", "Elfogyott"}},
                            {{"AVCKGYRSZ", "0000300100000001"}, {"VOZUZESZAM", "00003"}, {"CIKKSZAM", "00100000001"},
                             {"KESZLET", 7}, {"NEV", "Csavar"}}});
    std::unique_ptr<Traktarak> raktarak(platform::CreateForm<Traktarak>(*adat, runtime));
    dialogs.ExpectForm<Traktarak>([&](Traktarak& r) {
        EXPECT_EQ(Lathato(*r.Tabla, "KOD"), (QStringList{"00001", "00003"}));
        EXPECT_FALSE(VanSzerkesztheto(*r.DBGrid1)) << "the register is browse-only";
        // "kft" searched in the field at index 1 matches only the non-warehouse 00002, so the list
        // comes out empty.
        r.mszuro->SetText(QStringLiteral("kft"));
        r.msturomezonev->SetItemIndex(1);
        r.RaktarSzuroEnter();
        EXPECT_TRUE(Lathato(*r.Tabla, "KOD").isEmpty());  // a customer, not a warehouse
        r.mszuro->SetText(QStringLiteral("bolt"));
        r.RaktarSzuroEnter();
        EXPECT_EQ(Lathato(*r.Tabla, "KOD"), QStringList{"00003"});
        // BitBtn1 hands the current code back through betuk.
        r.BitBtn1->Click();
    });
    raktarak->ShowModal();
    EXPECT_EQ(raktarak->betuk->Text(), "00003");

    std::unique_ptr<Tfalraktar> egy(platform::CreateForm<Tfalraktar>(runtime, QStringLiteral("00001")));
    dialogs.ExpectForm<Tfalraktar>([&](Tfalraktar& a) {
        EXPECT_EQ(a.windowTitle(), "00001 raktár aktuális készlete ");
        // Warehouse 00001 lists only its lines with stock: the zero-stock line and the line of
        // 00003 are left out.
        EXPECT_EQ(Lathato(*a.TzDbfkeszlet, "GYARISZAM"), (QStringList{"SN1", "SN2"}));
        // ertek is KESZLET × EGYSEGAR: 2 × 10 = 20, and SN2 with no price gives 0.
        EXPECT_EQ(Lathato(*a.TzDbfkeszlet, "ertek"), (QStringList{"20", "0"}));
        // Stock lines are never edited here.
        EXPECT_FALSE(VanSzerkesztheto(*a.DBGrid1));
        EXPECT_FALSE(VanSzerkesztheto(*a.DBGrid2));
        a.BitBtn1->Click();
    });
    egy->ShowModal();
    // BitBtn1 hands back the article code of the current line.
    EXPECT_EQ(egy->betuk->Text(), "00100000001");
    // Single-article view for warehouse 00003 and article 00100000001, whose one line holds 7.
    std::unique_ptr<Tfalraktar_egycikk> cikk(
        platform::CreateForm<Tfalraktar_egycikk>(runtime, QStringLiteral("00003"), QStringLiteral("00100000001")));
    dialogs.ExpectForm<Tfalraktar_egycikk>([&](Tfalraktar& a) {
        EXPECT_EQ(Lathato(*a.TzDbfkeszlet, "KESZLET"), QStringList{"7"});
        // A filter matching nothing empties the table.
        a.mszuro->SetText(QStringLiteral("xyz"));
        a.mszuroEnter();
        EXPECT_TRUE(a.TzDbfkeszlet->IsEmpty());
        a.BitBtn2->Click();
    });
    cikk->ShowModal();
    // BitBtn2 hands back "XXX" rather than an article code.
    EXPECT_EQ(cikk->betuk->Text(), "XXX");
}

}  // namespace
}  // namespace stock::testing
