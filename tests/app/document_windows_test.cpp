// "Számlázás" opens the invoice list through its opener, on the last
// invoice, with the item form's pickers in place.
#include "app/document_windows.h"
#include "data/qt/register_fixture.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Ubevetelimp.h"
#include "purchase/Uszallitorendelesek.h"
#include "purchase/Uszallitorendelesekimp.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"

namespace app {
namespace {

class Bizonylatablakok : public data::testing::RegisterTest {};

TEST_F(Bizonylatablakok, SzamlazasOpensTheInvoiceListOnTheLastInvoice) {
    Feltolt("mszkifej.dbf", {{{"KOD", "2006-00001"}}, {{"KOD", "2006-00002"}}});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    ASSERT_TRUE(static_cast<bool>(openers.szamlazas));
    QString kod;
    bool valasztok = false;
    dialogs.ExpectForm<sales::Teladasok>([&](sales::Teladasok& f) {
        kod = f.Fej.FieldByName(QStringLiteral("KOD"))->AsString();
        valasztok = f.Tetelek().valasztok.vevoValasztas && f.Tetelek().valasztok.cikkKereses;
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
        kesz = f.Tetelek().bevetelValasztas && f.Tetelek().valasztok.cikkKereses && f.Fajta().nyomtatas &&
               f.Fajta().konyveles && f.Caption() == QStringLiteral("Rendelési bizonylatok beszállítók felé");
        f.BitBtvege->Click();
    });
    openers.szallitoRendelesek();
    EXPECT_TRUE(kesz);
}

}  // namespace
}  // namespace app
