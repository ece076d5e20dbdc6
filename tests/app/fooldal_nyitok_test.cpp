// The real main window with the real register openers: each register opened
// from the menu shows its breadcrumb once while it is open, and the state
// line is restored when it closes.
#include "app/Ufooldal.h"
#include "app/register_windows.h"
#include "app_fixture.h"

namespace app::testing {
namespace {

class FooldalNyitok : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Settings();
        adat = std::make_unique<data::Tadat>(rt);
        f.reset(platform::CreateForm<Tfooldal>(rt, openers, paths));
        ablakok = installRegisterWindows(openers, *adat, rt, nullptr,
                                         data::TAlapBeallitas::Olvas("dolgozo = 001 ; Első ; 1 ; igen\n"));
    }
    void TearDown() override {
        delete ablakok;
        f.reset();
        adat.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tfooldal> f;
    TRegisterWindows* ablakok = nullptr;
};

TEST_F(FooldalNyitok, EachRegisterShowsItsBreadcrumbOnceAndTheStateLineComesBack) {
    struct Eset {
        const char *menu, *ablak, *morzsa;
    } esetek[] = {
        {"Vevok1", "Tfugyfelek", "  >"},
        {"Beszallitok1", "Tfugyfelek", "  >Ügyféltörzs ->"},
        {"Cikkfocsoportok1", "Tcikkfocsoportok", "  >"},
        {"Naptar1", "Tnaptar", "  >"},
        {"Telepulesek1", "Tfvarosok", "  >"},
        {"Vamtarifa1", "Tvtsz", "  >"},
        {"Dolgozok1", "Tfuzletkotok", "  >Üzletkötők ->"},
        {"Megyek1", "Tfmegyek", "  >Megyék ->"},
        {"Valutak1", "Tfvalutak", "  >Devizák ->"},
    };
    rt.teljesJog = true;
    for (const Eset& e : esetek) {
        QString nyitva;
        dialogs.ExpectForm(e.ablak, [&](platform::TForm& w) {
            nyitva = f->muveletsor->Caption();
            // A picture of the state line for looking at it, when asked for
            // (RAKTAR_KEPERNYOKEP, as in kepernyokep_test.cpp).
            const QString cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
            if (!cel.isEmpty()) {
                f->show();
                EXPECT_TRUE(f->grab().save(cel + "/morzsa_" + e.menu + ".png"));
            }
            w.Close();
        });
        auto* pont = f->findChild<platform::TMenuItem*>(QString::fromLatin1(e.menu));
        ASSERT_NE(pont, nullptr) << e.menu;
        pont->Click();
        dialogs.Verify();
        EXPECT_EQ(nyitva, QString::fromUtf8(e.morzsa)) << e.menu;
        EXPECT_EQ(f->muveletsor->Caption(), "  >") << "after " << e.menu;
    }

    rt.teljesJog = false;
    for (const char* menu : {"Beszallitok1", "Cikkfocsoportok1"}) {
        dialogs.ExpectMessage("Nics jogosítványa a menüpont használatához.");  // once, no window
        f->findChild<platform::TMenuItem*>(QString::fromLatin1(menu))->Click();
        dialogs.Verify();
    }
}

}  // namespace
}  // namespace app::testing
