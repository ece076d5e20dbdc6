// The receipt list and item form driven as a user drives them, with the
// real posting and printing: supplier, article at its last purchase price,
// a price in a foreign currency converted once, a gross price, the supplier
// kept whatever the register shows, modification of a closed receipt and
// the printed receipt.
#include <QTableView>
#include <QTest>

#include "beszerzes_fixture.h"
#include "print/beszerzes_nyomtatas.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Ubevetelimp.h"
#include "report/preview_window.h"
#include "report/report_fixtures.h"
#include "sales/valasztok.h"

namespace purchase {
namespace {

using testing::kCikk;
using B = TBeszerzesTetelek;

// Each test starts with the list already open modally on the receipt kind, so a form the test
// expects is opened by clicking the list's buttons, and every dialog is registered with dialogs
// before the click that raises it.
class BevetelAblak : public testing::BeszerzesTest {
protected:
    void SetUp() override {
        BeszerzesTest::SetUp();
        // The last purchase price is set to 90 so that entering the article code fills the unit
        // price with 90, which the first two form tests check.
        cikktorzs->FindExact(kCikk);
        cikktorzs->Edit();
        cikktorzs->FieldByName(QStringLiteral("UTBESZAR"))->SetAsFloat(90);
        cikktorzs->Post();
        system.reset();  // the list has its own
        adat = std::make_unique<data::Tadat>(rt);
        // Printing is bound into the kind before the list is built from it, so the print buttons
        // in the last test reach the real receipt printing.
        documents::TBizonylatFajta fajta = BevetelFajta(stock::BizonylatKonyveles(stock::Fajta::Bevetel, rt));
        print::BevetelNyomtatasBekotese(fajta, &rt);
        lista = std::make_unique<TBevetelek>(fajta, *adat, rt);
        Tbevetelimp& f = lista->Tetelek();
        // Searches go to the real registers through adat, while the supplier picker returns
        // supplier 00001 whatever text it gets.
        f.valasztok.vevoKereses = [this](const QString& k) { return sales::VevoKereses(*adat, k); };
        f.valasztok.cikkKereses = [this](const QString& k) { return sales::CikkKereses(*adat, k); };
        f.valasztok.vevoValasztas = [this](const QString&) { return sales::VevoKereses(*adat, QStringLiteral("00001")); };
        // The article picker only counts its calls and returns nothing, so a test can see that it
        // opened without the row changing.
        f.valasztok.cikkValasztas = [this](const QString&) -> std::optional<documents::TCikk> {
            ++cikkValasztasok;
            return std::nullopt;
        };
        // The currency picker gives EUR at 300, the rate the foreign-price test expects when the
        // rate field holds 0.
        f.valutaValasztas = [] { return TValuta{QStringLiteral("EUR"), 300}; };
        lista->BeginModal();
    }
    void TearDown() override {
        // The modal list is ended before it is destroyed, and the list goes before adat because it
        // was built on *adat; the base tear-down then drops the steps and tables.
        lista->EndModal();
        lista.reset();
        adat.reset();
        BeszerzesTest::TearDown();
    }

    // Types into the cell (row n, column c) and presses Enter in the grid.
    static void Cella(Tbevetelimp& f, int n, int c, const QVariant& v) {
        // An invalid QVariant types nothing, so Enter alone re-enters the cell and the form's own
        // Enter handling (lookup, conversion, moving to the next column) runs on the value already
        // there.
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }
    // Moves the work cursor to row n as a side effect, like Cella.
    static double Ar(Tbevetelimp& f, int n) {
        f.TzDbfwork->Go(n);
        return f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat();
    }
    // Reads from the list's current header record, trimmed of padding.
    QString Fej(const char* mezo) { return lista->Fej.FieldByName(QLatin1String(mezo))->AsString().trimmed(); }

    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<TBevetelek> lista;
    int cikkValasztasok = 0;
};

TEST_F(BevetelAblak, NewReceiptWithSupplierArticleAndPosting) {
    dialogs.ExpectForm<Tbevetelimp>([&](Tbevetelimp& f) {
        EXPECT_EQ(f.KOD->Text(), "2006-00001");
        EXPECT_EQ(f.FIZMOD->Text(), "Készpénz");
        EXPECT_EQ(f.VALUTAKOD->Text(), "Ft");
        EXPECT_EQ(f.ARFOLYAM->Text(), "1");
        f.BitBtnVevok->Click();
        EXPECT_EQ(f.AVNEV->Text(), "Alföld Nagyker Kft.");
        // The due date is today plus the supplier's ATUT_HAT of 15 days.
        EXPECT_EQ(f.FIZ_HAT->Text(), QDate::currentDate().addDays(15).toString(QStringLiteral("yyyy.MM.dd")));
        // The register moves on to another record before OK.
        adat->Tugyfelek->Open();
        // Last lands on supplier 00002, so the saved header proves that the supplier chosen in the
        // form is kept.
        adat->Tugyfelek->Last();
        Cella(f, 1, B::kCikkszam, kCikk);
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("NEV"))->AsString().trimmed(), "Csavarhúzó");
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("ITJ"))->AsString().trimmed(), "8205");
        EXPECT_DOUBLE_EQ(Ar(f, 1), 90) << "the last purchase price";
        // After the article is entered, the selection moves to the quantity; after the quantity it
        // moves to the unit price.
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), B::kKeszlet);
        Cella(f, 1, B::kKeszlet, 10);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), B::kEgysegar);
        Cella(f, 1, B::kEgysegar, 100);
        // 10 pieces at 100 give 1000,00 net, and the article's 25 % VAT gives 250,00.
        EXPECT_EQ(f.SZAMLFT->Text(), "1000,00");
        EXPECT_EQ(f.AFA_ERTEK->Text(), "250,00");
        f.TzDbfwork->Go(1);
        Cella(f, 1, B::kCikkszam, QVariant());
        EXPECT_EQ(cikkValasztasok, 1) << "a row with a quantity opens the picker";
        f.BitBtnOK->Click();
    });
    // Opens the new-receipt form that the handler registered above drives and closes with OK.
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    EXPECT_EQ(Fej("AVKOD"), "00001");
    EXPECT_EQ(Fej("AVNEV"), "Alföld Nagyker Kft.") << "the chosen supplier, not the register's current record";
    EXPECT_EQ(Fej("AVVAROS"), "Kecskemét");
    // The payment mode comes from the supplier, although the form first showed Készpénz.
    EXPECT_EQ(Fej("FIZMOD"), "Átutalás");
    // The article began with no stock, so posting makes it 10, and the typed 100 replaces the last
    // purchase price of 90.
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 10);
    EXPECT_DOUBLE_EQ(Cikk("UTBESZAR"), 100);
    lista->Tet.First();
    EXPECT_TRUE(lista->Tet.FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean());
    EXPECT_DOUBLE_EQ(lista->Tet.FieldByName(QStringLiteral("AFAERTEK"))->AsFloat(), 250);
}

// Training mode: the item form of one of the first ten receipts asks for the
// supplier first; the list opened on one of them tells how purchases and
// the opening stock are entered.
TEST_F(BevetelAblak, TrainingModeGuidesTheFirstTenReceipts) {
    // Training mode is switched on only after SetUp, which had it off.
    rt.oktatomod = true;
    dialogs.ExpectForm<Tbevetelimp>([](Tbevetelimp& f) { f.BitBtnOK->Click(); });
    dialogs.ExpectMessageContaining(QStringLiteral("Első esetben mindig a beszállítót válassza ki."));
    lista->BitBtn7->Click();
    dialogs.ExpectMessage(QStringLiteral("Ezen menüponton keresztül tudja vásárlásait bevezetni\n"
                                         "készletnyilvántartásába.\n"
                                         "A saját induló készletét is itt kell felvinni\n"
                                         "olyan módon hogy készít egy ügyfél bejegyzést a saját cégéről\n"
                                         "és a bizonylaton bevételezi saját leltározott készletét. "));
    // Activating the list shows the guidance message registered just above; Verify then checks
    // that every expected dialog appeared.
    lista->FormActivate();
    dialogs.Verify();
}

// The windows name receipts, not invoices.
TEST_F(BevetelAblak, CaptionsAreTheReceipts) {
    EXPECT_EQ(lista->LTetelek->text(), "A sávval jelzett bevételezés tételei");
    EXPECT_TRUE(Feliratok(*lista->TetelPanel).contains(QStringLiteral("hónapban")));
    EXPECT_EQ(lista->DBGarjegy->text(), "Az alkatrészről garanciajegyet kell adni");
    dialogs.ExpectForm<Tbevetelimp>([](Tbevetelimp& f) {
        const QStringList l = Feliratok(f);
        for (const char* van : {"Számla kelte:", "Valutakód", "Árfolyam (Ft/Dev)", "ÁFA alap:", "ÁFA értéke: "})
            EXPECT_TRUE(l.contains(QString::fromUtf8(van))) << van;
        EXPECT_FALSE(l.contains(QStringLiteral("Deviza:")));
        EXPECT_EQ(f.BitBtnVevok->text(), "&Eladók");
        f.BitBtnMegse->Click();
    });
    lista->BitBtn7->Click();
}

TEST_F(BevetelAblak, ForeignPriceIsConvertedOnceAndGrossPriceBecomesNet) {
    dialogs.ExpectForm<Tbevetelimp>([&](Tbevetelimp& f) {
        // A rate of 0 counts as missing, so the currency button fills in the picker's rate of 300.
        f.ARFOLYAM->SetText(QStringLiteral("0"));
        f.BitBtnValuta->Click();
        EXPECT_EQ(f.VALUTAKOD->Text(), "EUR");
        EXPECT_EQ(f.ARFOLYAM->Text(), "300") << "a missing rate takes the yearly one";
        Cella(f, 1, B::kCikkszam, kCikk);
        Cella(f, 1, B::kKeszlet, 1);
        Cella(f, 1, B::kEgysegar, QVariant());
        EXPECT_DOUBLE_EQ(Ar(f, 1), 90) << "the article's price is forints already";
        // 2 EUR at a rate of 300 gives 600 forints.
        Cella(f, 2, B::kEgysegar, 2);
        EXPECT_DOUBLE_EQ(Ar(f, 2), 600);
        Cella(f, 2, B::kEgysegar, QVariant());
        EXPECT_DOUBLE_EQ(Ar(f, 2), 600) << "Enter again converts nothing again";
        Cella(f, 2, B::kEgysegar, 3);
        EXPECT_DOUBLE_EQ(Ar(f, 2), 900) << "a newly typed price is converted";
        // With the rate at 1, row 3 gets 25 % VAT, and a negative typed price is taken as gross:
        // 125 / 1.25 = 100 net.
        f.ARFOLYAM->SetText(QStringLiteral("1"));
        f.TzDbfwork->Go(3);
        f.TzDbfwork->Edit();
        f.TzDbfwork->FieldByName(QStringLiteral("AFA"))->SetAsFloat(25);
        f.TzDbfwork->Post();
        Cella(f, 3, B::kEgysegar, -125);
        EXPECT_DOUBLE_EQ(Ar(f, 3), 100);
        f.ARFOLYAM->SetText(QStringLiteral("0"));
        Cella(f, 4, B::kEgysegar, 5);
        EXPECT_DOUBLE_EQ(Ar(f, 4), 5) << "a rate of 0 is missing, not a zero price";
        f.BitBtnMegse->Click();
    });
    lista->BitBtn7->Click();
}

TEST_F(BevetelAblak, ClosedReceiptIsModifiedAndPrinted) {
    // The receipt is made and saved through the steps directly, with no form, so that it can then
    // be closed from the list.
    documents::TBizonylatLepesek& l = lista->Lepesek();
    l.Uj();
    documents::TVevo v = *sales::VevoKereses(*adat, QStringLiteral("00001"));
    l.VevoBeallitas(v);
    l.MunkaSorIras(1, documents::testing::Tetel(kCikk, 10, 100, 25));
    ASSERT_TRUE(l.Mentes().tarolva);
    lista->FormActivate();
    // The confirmation is registered with a Yes answer before the close button raises it.
    dialogs.ExpectMessage(QStringLiteral("Biztos hogy a bizonylat lezárható ?"), platform::mrYes);
    lista->lezarogomb->Click();
    EXPECT_EQ(Fej("LEZARVA"), "L");
    dialogs.ExpectForm<Tbevetelimp>([&](Tbevetelimp& f) {
        // The quantity changes from 10 to 7, and the stock afterwards is 7, so modifying a closed
        // receipt replaces its earlier posting instead of adding to it.
        Cella(f, 1, B::kKeszlet, 7);
        f.BitBtnOK->Click();
    });
    lista->BitBtn3->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 7);

    // The preview is closed with Cancel, so nothing is printed from it.
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Bevételezés"});
        EXPECT_EQ(m.Pages[0].TextsOf("AVNEV"), QStringList{"Alföld Nagyker Kft."});
        EXPECT_EQ(m.Pages[0].TextsOf("AVVAROS"), QStringList{"Kecskemét"});
        EXPECT_EQ(m.Pages[0].TextsOf("tNEV"), QStringList{"Áru 00100000001"});
        // The modified item gives 7 × 100 = 700,00 without VAT.
        EXPECT_EQ(m.Pages[0].TextsOf("SZAMLFT"), QStringList{"700,00"});
        QStringList feliratok;
        for (const auto& t : m.Pages[0].Texts) feliratok << t.Text;
        EXPECT_TRUE(feliratok.contains(QStringLiteral("Vevő adatai:")));
        EXPECT_TRUE(feliratok.contains(QStringLiteral("Eladó adatai")));
        EXPECT_TRUE(feliratok.contains(QStringLiteral("Bevétel kelte")));
        EXPECT_TRUE(feliratok.contains(QStringLiteral("Bevétel végösszege ÁFA nélkül:(Ft)")));
    }, platform::mrCancel);
    lista->SpeedButton3->click();
    // "Bizonylat" prints at once; a receipt is neither counted nor changed.
    report::testing::PrinterScope nyomtatok;
    // The printer is redirected to a PDF file in the scratch directory, so the check is that the
    // file was written.
    nyomtatok.pdfFile = path("bevetel.pdf");
    lista->BitBtn4->click();
    EXPECT_TRUE(QFile::exists(nyomtatok.pdfFile));
}

}  // namespace
}  // namespace purchase
