// The real main window with the real register and stock openers: each
// window opened from the menu, pop-up or key shows its breadcrumb once while
// it is open, and the state line is restored when it closes.
#include <QTest>

#include "app/Ufooldal.h"
#include "app/register_windows.h"
#include "app/stock_windows.h"
#include "app_fixture.h"
#include "stock/Ufforaktar.h"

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
        delete raktar;
        delete ablakok;
        f.reset();
        adat.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tfooldal> f;
    TRegisterWindows* ablakok = nullptr;
    TStockWindows* raktar = nullptr;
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
        {"Afakodok1", "Tfafakodok", "  >Áfakódok ->"},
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

// The article master, the stock card and the sub-warehouse windows through
// their real openers. Each step is a window the driver expects in turn and
// the breadcrumb it sees there.
TEST_F(FooldalNyitok, StockEntriesOpenTheirWindowsWithTheBreadcrumbOnce) {
    Append("cikktorzs.dbf", {{"KOD", "00100000007"}, {"NEV", "Csavar"}});
    raktar = installStockWindows(openers, *adat, rt);
    openers.createForaktar();  // resident, as the start-up creates it
    const QString karton = QString::fromUtf8("  >Főraktár anyagkartonja ->");
    struct Lepes {
        const char* ablak;
        QString morzsa;
        bool valaszt = false;  // pick the current article in the article master
    };
    struct Eset {
        const char* menu;  // or nullptr: the key
        Qt::Key key;
        std::vector<Lepes> lepesek;
    } esetek[] = {
        {"Cikktorzs1", Qt::Key_unknown, {{"Tfforaktar", "  >"}}},
        {nullptr, Qt::Key_A, {{"Tfforaktar", "  >"}}},
        {nullptr, Qt::Key_K, {{"Tfforaktar", karton, true}, {"Tforakkarton", karton}}},
        {"Anyagkarton1", Qt::Key_unknown, {{"Tfforaktar", karton}}},  // no article: no card
        {"Alraktarak1", Qt::Key_unknown, {{"Traktarak", "  >"}}},
        {"AlraktarKeszlet1", Qt::Key_unknown, {{"Traktarak", "  >"}, {"Tfalraktar", "  >"}}},
        {"AlraktarEgyCikk1", Qt::Key_unknown,
         {{"Traktarak", "  >"}, {"Tfforaktar", "  >", true}, {"Tfalraktar_egycikk", "  >"}}},
    };
    rt.dolgozoKod = QStringLiteral("001");  // signed in: the activation asks nothing
    f->Show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    for (const Eset& e : esetek) {
        const std::string nev = e.menu ? e.menu : "Ctrl+" + QKeySequence(e.key).toString().toStdString();
        QStringList latott;
        for (const Lepes& l : e.lepesek) {
            dialogs.ExpectForm(l.ablak, [&](platform::TForm& w) {
                latott << f->muveletsor->Caption();
                if (auto* cikkek = qobject_cast<stock::Tfforaktar*>(&w); cikkek && l.valaszt) {
                    cikkek->Tabla->First();
                    cikkek->BitBtn1->Click();
                } else {
                    w.Close();
                }
            });
        }
        if (e.menu) {
            auto* pont = f->findChild<platform::TMenuItem*>(QString::fromLatin1(e.menu));
            ASSERT_NE(pont, nullptr) << nev;
            pont->Click();
        } else {
            QTest::keyClick(f.get(), e.key, Qt::ControlModifier);
        }
        dialogs.Verify();
        QStringList vart;
        for (const Lepes& l : e.lepesek) vart << l.morzsa;
        EXPECT_EQ(latott, vart) << nev;
        EXPECT_EQ(f->muveletsor->Caption(), "  >") << "after " << nev;
    }
}

}  // namespace
}  // namespace app::testing
