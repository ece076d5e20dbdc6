// The delivery-note list prints its notes with the note's layout: "?"
// previews the note, a copy to the printer counts and closes it, "x pld"
// prints the settings' number of copies.
#include "szamla_fixture.h"

#include "print/bizonylat_nyomtatas.h"
#include "report/preview_window.h"
#include "sales/Uszallitok.h"
#include "sales/szallito_fajta.h"

namespace print::testing {
namespace {

class SzallitoNyomtatasTest : public SzamlaTest {
protected:
    // One delivery-note header and one item with the same KOD are written first. Printing is then
    // bound to the kind before the list is built from it and opened modally, so the list sees that
    // row and its buttons print through the note's layout.
    void SetUp() override {
        SzamlaTest::SetUp();
        // Appends one row to the named table, sets each field from the map's key and value, then
        // posts the row.
        auto feltolt = [this](const char* file, const QVariantMap& row) {
            auto t = Tabla(file, "TzDbfFeltoltes");
            t->Append();
            for (auto it = row.begin(); it != row.end(); ++it) t->FieldByName(it.key())->SetValue(it.value());
            t->Post();
        };
        feltolt("szallkifej.dbf",
            {{"KOD", "2006-00004"}, {"AVNEV", "Kovács és Társa Kft."}, {"ALLO_SZAML", true}, {"SZAMLFT", 300},
              {"AFA_ERTEK", 75}, {"AFAALAP25", 300}});
        feltolt("szktet.dbf", {{"KOD", "2006-00004"}, {"NEV", "Csavar"}, {"KESZLET", 3}, {"EGYSEGAR", 100},
                               {"ERTEK", 300}, {"AFA", 25}, {"AFAERTEK", 75}});
        adat = std::make_unique<data::Tadat>(rt);
        documents::TBizonylatFajta fajta = sales::SzallitoFajta();
        // The binding is made on the kind before the list is constructed from it.
        SzallitoNyomtatasBekotese(fajta, &rt);
        lista = std::make_unique<sales::Tszallitok>(fajta, *adat, rt);
        lista->BeginModal();
    }
    void TearDown() override {
        // The modal run ends first, then the list is released before the data object it was built
        // on, and both go before the fixture closes its tables.
        lista->EndModal();
        lista.reset();
        adat.reset();
        SzamlaTest::TearDown();
    }

    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<sales::Tszallitok> lista;
    report::testing::PrinterScope nyomtatok;
};

TEST_F(SzallitoNyomtatasTest, PreviewAndPrintShowTheDeliveryNote) {
    // The "?" button must open the preview window showing the note's layout; the handler checks
    // the model and closes the window with Cancel.
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"SZÁLLíTÓLEVÉL"});
        EXPECT_TRUE(MindenSzoveg(m).contains("Szállítólevélszám"));
        EXPECT_EQ(m.Pages[0].TextsOf("AVNEV"), QStringList{"Kovács és Társa Kft."});
        EXPECT_EQ(Szovegei(m, "tNEV"), QStringList{"Csavar"});
    }, platform::mrCancel);
    lista->SpeedButton3->click();
    // A preview does not count as a printed copy.
    EXPECT_EQ(lista->Fej.FieldByName("NY_PELDANY")->AsInteger(), 0);
    // Printer output goes to this PDF, whose existence is checked after printing.
    nyomtatok.pdfFile = path("nyomtato.pdf");
    lista->BitBtn4->click();
    // One printed copy raises the count to 1 and closes the note with "L".
    EXPECT_EQ(lista->Fej.FieldByName("NY_PELDANY")->AsInteger(), 1);
    EXPECT_EQ(lista->Fej.FieldByName("LEZARVA")->AsString(), "L");
    EXPECT_TRUE(QFile::exists(nyomtatok.pdfFile));
    // "x pld": as many copies as the settings ask for, each counted.
    lista->BitBtn8->click();
    // The fixture sets peldanysz to 3, so the count goes from 1 to 4.
    EXPECT_EQ(lista->Fej.FieldByName("NY_PELDANY")->AsInteger(), 1 + rt.peldanysz);
    // A closed note keeps its layout.
    lista->BitBtnFekvo->click();
    // Pressing the landscape button on the closed note leaves ALLO_SZAML true.
    EXPECT_TRUE(lista->Fej.FieldByName("ALLO_SZAML")->AsBoolean());
}

}  // namespace
}  // namespace print::testing
