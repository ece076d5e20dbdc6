// The invoice list's print buttons reach the print operations: the real
// list window over the invoice tables, with printing installed as the
// program installs it.
#include "szamla_fixture.h"

#include "print/bizonylat_nyomtatas.h"
#include "report/preview_window.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_fajta.h"

#include <QGroupBox>

namespace print::testing {
namespace {

// Test fixture that opens the real invoice list window over the 30-item fixture invoice, with
// print hooks installed on the invoice kind before the window is built from it.
class ListaNyomtatasTest : public SzamlaTest {
protected:
    void SetUp() override {
        SzamlaTest::SetUp();
        Szamla(Vegyes30());
        // The fixture's own header and item tables are closed while the window's data module works
        // on the invoice tables. TearDown reopens them only after the window and that module are
        // gone.
        fej->Close();
        tetel->Close();
        adat = std::make_unique<data::Tadat>(rt);
        // The hooks must be on the kind before Teladasok is constructed, because the window
        // receives the kind at construction.
        documents::TBizonylatFajta fajta = sales::SzamlaFajta();
        NyomtatasBekotese(fajta, &rt);
        lista = std::make_unique<sales::Teladasok>(fajta, *adat, rt);
        lista->BeginModal();
    }
    void TearDown() override {
        lista->EndModal();
        lista.reset();
        adat.reset();
        fej->Open();
        tetel->Open();
        SzamlaTest::TearDown();
    }

    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<sales::Teladasok> lista;
    report::testing::PrinterScope nyomtatok;
};

// The one-copy button prints to the PDF, counts the copy, closes the header and disables the print
// panel.
TEST_F(ListaNyomtatasTest, OneCopyButtonPrintsCountsAndCloses) {
    nyomtatok.pdfFile = path("nyomtato.pdf");
    ASSERT_TRUE(lista->NyomtatasiPanel->isEnabled());
    lista->BitBtn4->click();
    EXPECT_EQ(lista->Fej.FieldByName("NY_PELDANY")->AsInteger(), 1);
    EXPECT_EQ(lista->Fej.FieldByName("LEZARVA")->AsString(), "L");
    EXPECT_FALSE(lista->NyomtatasiPanel->isEnabled());
    EXPECT_TRUE(QFile::exists(nyomtatok.pdfFile));
}

// The preview button shows the invoice titled "Nyomtatási kép" with all 30 item names. Cancelling
// the preview leaves NY_PELDANY at 0.
TEST_F(ListaNyomtatasTest, PreviewButtonShowsTheInvoiceWithItsItems) {
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Nyomtatási kép"});
        EXPECT_EQ(m.Pages[0].TextsOf("AVNEV"), QStringList{"Kovács és Társa Kft."});
        EXPECT_EQ(Szovegei(m, "tNEV").size(), 30);
    }, platform::mrCancel);
    lista->SpeedButton3->click();
    EXPECT_EQ(lista->Fej.FieldByName("NY_PELDANY")->AsInteger(), 0);
}

}  // namespace
}  // namespace print::testing
