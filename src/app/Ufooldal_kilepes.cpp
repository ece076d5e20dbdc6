// The main window's own functions: quick backup and its switch, employee
// change, the settings dialog, help, the change log and exit.
#include <memory>

#include "app/Ufooldal.h"
#include "app/Unevjegy.h"
#include "app/Uvaltozasok.h"
#include "app/Usugo.h"
#include "app/help_command.h"
#include "app/window_openers.h"
#include "data/runtime.h"

namespace app {

void Tfooldal::BitBtn1Click() { Megnyit(openers_.gyorsMentes, QStringLiteral("Gyors adatmentés")); }

void Tfooldal::BitBtn2Click() {
    rt_.autoMentes = !rt_.autoMentes;
    AutoMentesFelirat();
}

// The button names what a click will do; the label is there while the
// backup on exit is on.
void Tfooldal::AutoMentesFelirat() {
    BitBtn2->SetCaption(rt_.autoMentes ? QStringLiteral("Gyors adatmentés kikapcsolása")
                                       : QStringLiteral("Gyors adatmentés bekapcsolása"));
    Lautomentes->SetVisible(rt_.autoMentes);
}

void Tfooldal::BitBtn16Click() {
    belepesFut_ = true;
    try {
        Megnyit(openers_.dolgozoValtas, QStringLiteral("Dolgozó váltás"));
    } catch (...) {
        belepesFut_ = false;
        throw;
    }
    belepesFut_ = false;
    DolgozoFelirat();
}

// The settings take effect at once: the whole initialisation runs again.
// Reading the settings again signs the employee out: the password is asked
// at once, so that no document is started without its issuer.
void Tfooldal::Regisztracio1Click() {
    if (!Megnyit(openers_.regisztracio, QStringLiteral("Regisztráció, program működésének beállítása"))) return;
    inicializal();
    if (!ujraInditas_) Bejelentkezes();
}

void Tfooldal::Valtozasok1Click() {
    std::unique_ptr<Tvaltozasok> naplo(platform::CreateForm<Tvaltozasok>(this));
    naplo->ShowModal();
}

// Without a browser the page opens in the program's own help window.
void Tfooldal::SugoClick(TBongeszo bongeszo) {
    SugoMegnyitas(SugoParancs(bongeszo, rt_.uhu), [this](const QString& parancs) { rt_.Parancs(parancs); }, {},
                  this);
}

// Closing the window ends the event loop; the entry point then tidies the
// data directory up.
void Tfooldal::Kilepes1Click() {
    if (rt_.autoMentes && openers_.gyorsMentes) openers_.gyorsMentes();
    std::unique_ptr<Tnevjegy> nevjegy(platform::CreateForm<Tnevjegy>(this));
    rt_.Hang(QStringLiteral("vege"));
    nevjegy->ShowModal();
    nevjegy.reset();
    Close();
}

}  // namespace app
