// The openers the register windows fill in the main window's table: what
// they open, the customer picker and when the sign-in runs. Rights and
// breadcrumbs through the real main window: fooldal_nyitok_test.cpp.
#include "app/register_windows.h"

#include "app/Uregisztracio.h"
#include "data/Umegyek.h"
#include "data/Uugyfelek.h"
#include "data/Uuzletkotok.h"
#include "data/Uvalutak.h"
#include "data/qt/register_fixture.h"

namespace app {
namespace {

class Nyitok : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.nincsjogodhozza = [this] { ++nincsJog; };
        ablakok = installRegisterWindows(openers, *adat, runtime, nullptr,
                                         data::TAlapBeallitas::Olvas("dolgozo = 001 ; Első ; 1 ; igen\n"));
    }
    void TearDown() override {
        delete ablakok;
        RegisterTest::TearDown();
    }
    TWindowOpeners openers;
    TRegisterWindows* ablakok = nullptr;
    int nincsJog = 0;
};

TEST_F(Nyitok, TheOpenersOnlyOpenTheSuppliersRereadTheirTable) {
    // Rights and breadcrumbs are the main window's: an opener shows its
    // window whatever the rights, and leaves the breadcrumb alone.
    QStringList utak;
    dialogs.ExpectForm<data::Tfugyfelek>([&](data::Tfugyfelek& f) {
        utak << runtime.muveletsor;
        f.BitBtn2->Click();
    });
    dialogs.ExpectForm("Tcikkfocsoportok", [&](platform::TForm& f) {
        utak << runtime.muveletsor;
        f.Close();
    });
    dialogs.ExpectForm("Tfmegyek", [&](platform::TForm& f) {
        utak << runtime.muveletsor;
        f.Close();
    });
    openers.beszallitok();
    openers.cikkfocsoportok();
    openers.megyek();
    EXPECT_EQ(utak, QStringList(3, "  >"));
    EXPECT_EQ(nincsJog, 0);
    EXPECT_TRUE(ablakok->Ugyfelek().Tabla->Active()) << "left open on ugyfelek.dbf";
    dialogs.ExpectForm<Tregisztracio>([](Tregisztracio& r) { r.BitBtn2->Click(); });
    openers.regisztracio();
}

TEST_F(Nyitok, TheCustomerPickerAnswersTheCodeAndNameOrXxx) {
    Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Alfa Kft."}}, {{"KOD", "00002"}, {"NEV1", "Béta Bt."}}});
    QString nev = "régi";
    dialogs.ExpectForm<data::Tfugyfelek>([](data::Tfugyfelek& f) { f.BitBtn2->Click(); });
    EXPECT_EQ(openers.ugyfelValasztas(nev), "XXX");
    EXPECT_EQ(nev, "");
    dialogs.ExpectForm<data::Tfugyfelek>([](data::Tfugyfelek& f) {
        f.betuk->SetText("00002");
        f.betukEnter();
        f.BitBtn1->Click();
    });
    EXPECT_EQ(openers.ugyfelValasztas(nev), "00002");
    EXPECT_EQ(nev, "Béta Bt.");
}

TEST_F(Nyitok, TheSignInRunsOnlyWhileNobodyIsSignedIn) {
    runtime.dolgozoKod = "1";
    openers.belepes();  // nothing: no dialog expected
    runtime.dolgozoKod = "XXX";
    runtime.beirtJelszo = "1234567";
    dialogs.ExpectMessageContaining("( Alapértelmezett beállítás. )");
    for (int i = 0; i < 3; ++i) dialogs.ExpectForm<TJelszobekeres>({}, platform::mrOk);
    openers.belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
}

}  // namespace
}  // namespace app
