// The openers the register windows fill in the main window's table: the
// rights gate, the breadcrumbs of the windows created per opening, the
// customer picker and when the sign-in runs.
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

TEST_F(Nyitok, EveryRegisterFunctionHasItsOpener) {
    for (const auto* o :
         {&openers.createCikkfocsoportok, &openers.createUgyfelek, &openers.createVarosok, &openers.createVtsz,
          &openers.createNaptar, &openers.ugyfelek, &openers.beszallitok, &openers.cikkfocsoportok, &openers.naptar,
          &openers.varosok, &openers.vtsz, &openers.dolgozok, &openers.megyek, &openers.valutak, &openers.regisztracio,
          &openers.belepes, &openers.dolgozoValtas})
        EXPECT_TRUE(static_cast<bool>(*o));
    EXPECT_TRUE(static_cast<bool>(openers.ugyfelValasztas));
}

TEST_F(Nyitok, SuppliersAndMainGroupsNeedFullRights) {
    openers.beszallitok();
    openers.cikkfocsoportok();
    EXPECT_EQ(nincsJog, 2);

    runtime.teljesJog = true;
    QStringList utak;
    dialogs.ExpectForm<data::Tfugyfelek>([&](data::Tfugyfelek& f) {
        utak << runtime.muveletsor;
        f.BitBtn2->Click();
    });
    dialogs.ExpectForm("Tcikkfocsoportok", [&](platform::TForm& f) { f.Close(); });
    openers.beszallitok();
    openers.cikkfocsoportok();
    EXPECT_EQ(utak, QStringList{"  >Ügyféltörzs ->"});
    EXPECT_EQ(runtime.muveletsor, "  >");
    EXPECT_TRUE(ablakok->Ugyfelek().Tabla->Active()) << "left open on ugyfelek.dbf";
}

TEST_F(Nyitok, WindowsOfOneOpeningShowTheirBreadcrumbs) {
    struct Case {
        TWindowOpeners::Open* nyito;
        const char* ablak;
        const char* ut;
    };
    const Case cases[] = {{&openers.dolgozok, "Tfuzletkotok", "  >Üzletkötők ->"},
                          {&openers.megyek, "Tfmegyek", "  >Megyék ->"},
                          {&openers.valutak, "Tfvalutak", "  >Devizák ->"}};
    for (const Case& c : cases) {
        QString ut;
        dialogs.ExpectForm(c.ablak, [&](platform::TForm& f) {
            ut = runtime.muveletsor;
            f.Close();
        });
        (*c.nyito)();
        EXPECT_EQ(ut, c.ut);
        EXPECT_EQ(runtime.muveletsor, "  >");
    }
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
