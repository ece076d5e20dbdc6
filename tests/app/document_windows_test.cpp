// "Számlázás" opens the invoice list through its opener, on the last
// invoice, with the item form's pickers in place; the article picker is the
// real article master.
#include <QTableView>
#include <QTest>

#include "app/document_windows.h"
#include "app/register_windows.h"
#include "app/stock_windows.h"
#include "data/Uuzletkotok.h"
#include "data/qt/register_fixture.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Ubevetelimp.h"
#include "purchase/Uszallitorendelesek.h"
#include "purchase/Uszallitorendelesekimp.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "stock/Ufforaktar.h"

namespace app {
namespace {

class Bizonylatablakok : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.oktatomod = false;
    }
};

TEST_F(Bizonylatablakok, SzamlazasOpensTheInvoiceListOnTheLastInvoice) {
    // Two invoice headers are loaded; the list must open on the one with the higher code.
    Feltolt("mszkifej.dbf", {{{"KOD", "2006-00001"}}, {{"KOD", "2006-00002"}}});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    ASSERT_TRUE(static_cast<bool>(openers.szamlazas));
    QString kod;
    bool valasztok = false;
    dialogs.ExpectForm<sales::Teladasok>([&](sales::Teladasok& f) {
        kod = f.Fej.FieldByName(QStringLiteral("KOD"))->AsString();
        // Both item-form pickers must be set by installDocumentWindows: the customer picker and
        // the article search.
        valasztok = f.Tetelek().valasztok.vevoValasztas && f.Tetelek().valasztok.cikkKereses;
        // Closing the list is what lets openers.szamlazas return.
        f.BitBtvege->Click();
    });
    openers.szamlazas();
    EXPECT_EQ(kod, "2006-00002");
    EXPECT_TRUE(valasztok);
}

TEST_F(Bizonylatablakok, BevetelezesOpensTheReceiptListWithPrintingAndPickers) {
    Feltolt("kulbefej.dbf", {{{"KOD", "2006-00001"}}, {{"KOD", "2006-00007"}}});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    ASSERT_TRUE(static_cast<bool>(openers.bevetelezes));
    QString kod, felirat;
    bool kesz = false;
    dialogs.ExpectForm<purchase::TBevetelek>([&](purchase::TBevetelek& f) {
        kod = f.Fej.FieldByName(QStringLiteral("KOD"))->AsString();
        felirat = f.Caption();
        // Receipts also need the currency picker, and their kind must allow both printing and
        // posting.
        kesz = f.Tetelek().valasztok.vevoValasztas && f.Tetelek().valasztok.cikkKereses &&
               f.Tetelek().valutaValasztas && f.Fajta().nyomtatas && f.Fajta().konyveles;
        f.BitBtvege->Click();
    });
    openers.bevetelezes();
    EXPECT_EQ(kod, "2006-00007");
    EXPECT_EQ(felirat, "Bevételezési bizonylatok");
    EXPECT_TRUE(kesz);
}

TEST_F(Bizonylatablakok, RendelesekOpensTheSupplierOrderListWithPrintingAndTakeOver) {
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    ASSERT_TRUE(static_cast<bool>(openers.szallitoRendelesek));
    bool kesz = false;
    dialogs.ExpectForm<purchase::Tszallitorendelesek>([&](purchase::Tszallitorendelesek& f) {
        // The supplier order list needs the receipt and supplier pickers besides article search,
        // and its caption must match exactly.
        kesz = f.Tetelek().bevetelValasztas && f.Tetelek().szallitoValasztas && f.Tetelek().valasztok.cikkKereses &&
               f.Fajta().nyomtatas &&
               f.Fajta().konyveles && f.Caption() == QStringLiteral("Rendelési bizonylatok beszállítók felé");
        f.BitBtvege->Click();
    });
    openers.szallitoRendelesek();
    EXPECT_TRUE(kesz);
}

// An article number the item row does not know opens the resident article
// master as a picker; the article picked there fills the row.
TEST_F(Bizonylatablakok, AnUnknownArticleNumberIsPickedInTheArticleMaster) {
    runtime.aktev = QStringLiteral("2006");
    runtime.dolgozoKod = QStringLiteral("001");
    // system.dbf carries the year that runtime.aktev names.
    Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
    Feltolt("cikktorzs.dbf", {{{"KOD", "00100000007"}, {"NEV", "Csavar"}, {"AFA", "25"}, {"ELADAR", 100.5}},
                              {{"KOD", "00100000008"}, {"NEV", QString::fromUtf8("Alátét")}, {"AFA", "25"},
                               {"MEGYSEG", "db"}, {"ELADAR", 12}, {"ELADAR1", 10}}});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    // The stock windows are installed as well, so that createForaktar builds the resident article
    // master the item form opens as its picker.
    std::unique_ptr<TStockWindows> raktar(installStockWindows(openers, *adat, runtime));
    openers.createForaktar();
    QStringList sor;
    // The handlers nest in the order the windows open: the invoice list, the new item form opened
    // by BitBtn7, and then the article master.
    dialogs.ExpectForm<sales::Teladasok>([&](sales::Teladasok& lista) {
        dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
            dialogs.ExpectForm<stock::Tfforaktar>([&](stock::Tfforaktar& cikkek) {
                // The order is set first because FindExact searches by the current order; BitBtn1
                // then picks the record it found.
                cikkek.Tabla->SetOrderTo(1);
                cikkek.Tabla->FindExact(QStringLiteral("00100000008"));
                cikkek.BitBtn1->Click();
            });
            f.TzDbfwork->First();
            f.DBGrid1->SetSelectedIndex(documents::TBizonylatTetelek::kCikkszam);
            f.TzDbfwork->Edit();
            // ALA matches no article number, so Return opens the article master.
            f.DBGrid1->SelectedField()->SetValue(QStringLiteral("ALA"));
            QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
            // The row is read before BitBtnMegse cancels the new invoice.
            for (const char* mezo : {"CIKKSZAM", "NEV", "MEGYSEG", "AFA", "EGYSEGAR", "KESZLET"})
                sor << f.TzDbfwork->FieldByName(QLatin1String(mezo))->AsString().trimmed();
            f.BitBtnMegse->Click();
        });
        lista.BitBtn7->Click();
        lista.BitBtvege->Click();
    });
    openers.szamlazas();
    dialogs.Verify();
    // The row takes the picked article's number, name, unit and rate, with ELADAR 12 as EGYSEGAR
    // rather than ELADAR1 10.
    EXPECT_EQ(sor, (QStringList{"00100000008", QString::fromUtf8("Alátét"), "db", "25", "12", "1"}));
}

// "&Dolgozó" of the item form opens the real employees register on the
// document's employee; the employee chosen there becomes the issuer, and
// leaving the register without a choice keeps the one there was.
TEST_F(Bizonylatablakok, DolgozoPicksTheIssuerFromTheEmployeesRegister) {
    Feltolt("uzletkotok.dbf", {{{"KOD", "001"}, {"NEV", "Első Ernő"}}, {{"KOD", "002"}, {"NEV", "Második Mária"}}});
    TWindowOpeners openers;
    // The register windows must be installed for BitBtnDolgozo to find the employees register;
    // unique_ptr keeps the returned object alive for the whole test.
    std::unique_ptr<TRegisterWindows> registerek(installRegisterWindows(openers, *adat, runtime, nullptr, {}));
    installDocumentWindows(openers, *adat, runtime);
    // The register opens on this code, which is the document's employee.
    runtime.dolgozoKod = QStringLiteral("001");
    QStringList kodok;
    QString elotte;
    // The handlers are queued in the order the windows appear: the list, the item form, and then
    // one employees register for each BitBtnDolgozo click.
    dialogs.ExpectForm<sales::Teladasok>([](sales::Teladasok& f) {
        f.BitBtn7->Click();
        f.BitBtvege->Click();
    });
    dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
        f.BitBtnDolgozo->Click();
        kodok << f.UIKOD->Text();
        f.BitBtnDolgozo->Click();
        kodok << f.UIKOD->Text();
        f.BitBtnMegse->Click();
    });
    dialogs.ExpectForm<data::Tfuzletkotok>([&](data::Tfuzletkotok& f) {
        elotte = f.Tabla->FieldByName(QStringLiteral("KOD"))->AsString();
        f.betuk->SetText(QStringLiteral("002"));
        f.betukEnter();
        f.BitBtn1->Click();
    });
    // BitBtn2 leaves the second register without a choice, so the second read still gives 002.
    dialogs.ExpectForm<data::Tfuzletkotok>([](data::Tfuzletkotok& f) { f.BitBtn2->Click(); });
    openers.szamlazas();
    EXPECT_EQ(elotte, "001") << "the register opens on the document's employee";
    EXPECT_EQ(kodok, (QStringList{"002", "002"}));
}

}  // namespace
}  // namespace app
