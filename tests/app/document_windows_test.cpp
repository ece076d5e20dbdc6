// "Számlázás" opens the invoice list through its opener, on the last
// invoice, with the item form's pickers in place.
#include "app/document_windows.h"
#include "app/register_windows.h"
#include "data/Uuzletkotok.h"
#include "data/qt/register_fixture.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"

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

// "&Dolgozó" of the item form opens the real employees register on the
// document's employee; the employee chosen there becomes the issuer, and
// leaving the register without a choice keeps the one there was.
TEST_F(Bizonylatablakok, DolgozoPicksTheIssuerFromTheEmployeesRegister) {
    Feltolt("uzletkotok.dbf", {{{"KOD", "001"}, {"NEV", "Első Ernő"}}, {{"KOD", "002"}, {"NEV", "Második Mária"}}});
    TWindowOpeners openers;
    std::unique_ptr<TRegisterWindows> registerek(installRegisterWindows(openers, *adat, runtime, nullptr, {}));
    installDocumentWindows(openers, *adat, runtime);
    runtime.dolgozoKod = QStringLiteral("001");
    QStringList kodok;
    QString elotte;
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
    dialogs.ExpectForm<data::Tfuzletkotok>([](data::Tfuzletkotok& f) { f.BitBtn2->Click(); });
    openers.szamlazas();
    EXPECT_EQ(elotte, "001") << "the register opens on the document's employee";
    EXPECT_EQ(kodok, (QStringList{"002", "002"}));
}

}  // namespace
}  // namespace app
