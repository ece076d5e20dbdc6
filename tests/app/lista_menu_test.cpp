// The real main window with the real list and maintenance openers: each
// entry of the "Listák" and "Technikai programok" menus opens its window,
// its dialog or its preview, and none says it is not available yet.
#include "app/Ufooldal.h"
#include "app/list_windows.h"
#include "app/maintenance_windows.h"
#include "app/stock_windows.h"
#include "app_fixture.h"
#include "report/preview_window.h"
#include "stock/Ucikkszamtolig.h"
#include "stock/Ufforaktar.h"

namespace app::testing {
namespace {

// The main window is built with the real stock, list and maintenance openers. The date-range
// question is stubbed to answer every list with the whole of 2005, and partner "00000" when a
// partner is asked for.
class ListaMenu : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Settings();
        adat = std::make_unique<data::Tadat>(rt);
        f.reset(platform::CreateForm<Tfooldal>(rt, openers, paths));
        rt.aktev = QStringLiteral("2005");
        keszlet = installStockWindows(openers, *adat, rt, nullptr);
        installListWindows(openers, *adat, rt, *keszlet, nullptr);
        installMaintenanceWindows(openers, *adat, rt);
        rt.datumTolIg = [](QString& tol, QString& ig, QString* partner) {
            tol = QStringLiteral("2005.01.01");
            ig = QStringLiteral("2005.12.31");
            if (partner) *partner = QStringLiteral("00000");
            return true;
        };
    }
    // The callback is cleared first. The window is destroyed before the stock windows and the data
    // module; keszlet is a raw pointer the fixture deletes itself.
    void TearDown() override {
        rt.datumTolIg = nullptr;
        f.reset();
        delete keszlet;
        adat.reset();
        AppTest::TearDown();
    }
    // Finds the menu item by object name and clicks it. Verify checks the scripted dialogs, and
    // the status bar must not carry the "not available yet" text.
    void Kattint(const char* menu) {
        auto* pont = f->findChild<platform::TMenuItem*>(QString::fromLatin1(menu));
        ASSERT_NE(pont, nullptr) << menu;
        pont->Click();
        dialogs.Verify();
        EXPECT_FALSE(f->allapotsor->Caption().contains("még nem érhető el")) << menu;
    }
    // The preview of a list, with its title.
    void Elonezet(const QString& cim) {
        // Checks the "cim" texts on the preview's first page, then closes the preview with Cancel.
        dialogs.ExpectForm("TXRPreview", [cim](platform::TForm& w) {
            const auto& m = dynamic_cast<report::TXRPreview&>(w).Model();
            EXPECT_EQ(m.Pages.at(0).TextsOf("cim"), QStringList{cim});
        }, platform::mrCancel);
    }
    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tfooldal> f;
    TStockWindows* keszlet = nullptr;
};

TEST_F(ListaMenu, EveryListEntryOpensItsWindowOrPreview) {
    // Both VAT entries open the same form class; the second is told apart only by its caption.
    dialogs.ExpectForm("Tbefafa", [](platform::TForm& w) { w.Close(); });
    Kattint("AfaBefizetendo1");
    dialogs.ExpectForm("Tbefafa", [](platform::TForm& w) {
        EXPECT_EQ(w.Caption(), "Visszaigényelhető ÁFA kimutatása vásárlások szerint");
        w.Close();
    });
    Kattint("AfaVisszaigenyelheto1");
    Elonezet("Pillanatnyi készlet listája elszámolói áron. ");
    Kattint("Keszletlista2");
    Elonezet("Pillanatnyi készlet listája utolsó beszerzési áron. ");
    Kattint("Keszletlista6");
    Elonezet("Anyagtörzs lista eladási egységárral");
    Kattint("Anyagtorzslista1");
    // All four document-list entries are expected to open a preview with the same title.
    for (const char* lista : {"Bizonylatlista2", "Bizonylatlista3", "Bizonylatlista4", "Bizonylatlista5"}) {
        Elonezet("Kiállitott bizonylatok listája");
        Kattint(lista);
    }
    // The range dialog is accepted with OK without touching its fields, and the price list preview
    // follows.
    dialogs.ExpectForm("Tcikkszamtolig", {}, platform::mrOk);
    Elonezet("Árjegyzék nyomtatása");
    Kattint("Arjegyzek1");
    dialogs.ExpectForm<stock::Tcikkszamtolig>([](stock::Tcikkszamtolig& d) { d.BitBtn2->click(); });
    Kattint("KifutottAnyagok1");  // cancelled: no preview
    Elonezet("Termék eladási toplista");
    Kattint("TermekToplista1");
    Elonezet("Vevő toplista");
    Kattint("VevoToplista1");
}

TEST_F(ListaMenu, TechnicalEntriesRunTheirFunctions) {
    // The resident article master keeps its table open while hidden; that
    // is this program, not another workstation.
    keszlet->Foraktar().Tabla->Open();
    // Packing reports a plain finish with no skipped tables, even though the article table is open
    // in this program.
    dialogs.ExpectMessage("A tömörítés befejeződött.");
    Kattint("Tomorites1");
    dialogs.ExpectMessage("Az indexelés befejeződött.");
    Kattint("Indexeles1");
    dialogs.ExpectMessageContaining(" Valóban alaphelyzetbe hozza az adatbázist ?", platform::mrNo);
    Kattint("TorzsadatTorles1");
    dialogs.ExpectMessageContaining(" Valóban tőrli a bizonylatokat ?", platform::mrNo);
    Kattint("BizonylatTorles1");
    // The year-closing question is matched only by its arrow, so the test does not depend on the
    // years shown.
    dialogs.ExpectMessageContaining("→", platform::mrNo);
    Kattint("Evzaras1");
}

}  // namespace
}  // namespace app::testing
