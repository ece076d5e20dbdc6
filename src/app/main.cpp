// The program's entry. Everything is created in a fixed order: the data
// module, the main window (whose creation runs the initialisation), the
// shared dialogs, then behind the splash the resident windows. The event
// loop runs until the main window closes; in single-workstation mode the
// data directory is tidied up afterwards. The program takes no arguments.
#include <QTimer>

#include <memory>

#include "app/Uadatkeres.h"
#include "app/Ucimlap.h"
#include "app/Udatumtolig.h"
#include "app/Ufooldal.h"
#include "app/Uuzenet.h"
#include "app/application.h"
#include "app/exit_cleanup.h"
#include "app/minden_ablak.h"
#include "app/window_openers.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/real_dialogs.h"

namespace {

// The resident windows, each after its line in the splash's status line.
void RezidensAblakok(app::Tcimlap& cimlap, app::TWindowOpeners& o) {
    const std::pair<const char*, app::TWindowOpeners::Open*> lepesek[] = {
        {"Cikkszám modul betöltése folyamatban...", &o.createCikkimp},
        {"Raktárkészlet modul betöltése folyamatban...", &o.createForaktar},
        {"Cikk föcsoportok modul betöltése folyamatban...", &o.createCikkfocsoportok},
        {"Ügyféltörzs modul betöltése folyamatban...", &o.createUgyfelek},
        {"Települések modul betöltése folyamatban...", &o.createVarosok},
        {"VTSZ modul betöltése folyamatban...", &o.createVtsz},
        {"Naptár modul betöltése folyamatban...", &o.createNaptar},
    };
    for (const auto& [szoveg, letrehoz] : lepesek) {
        cimlap.Muvelet(QString::fromUtf8(szoveg));
        if (*letrehoz) (*letrehoz)();
    }
    cimlap.Muvelet(QString());
}

}  // namespace

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    platform::SetDialogDriver(&platform::RealDialogDriver());
    app::InstallEngineErrorHandler();
    data::TRuntime& rt = data::TRuntime::instance();
    app::TWindowOpeners& openers = app::TWindowOpeners::instance();
    auto* adat = new data::Tadat(rt);
    data::Tadat::setInstance(adat);
    app::installAllWindows(openers, *adat, rt, &application);
    std::unique_ptr<app::Tfooldal> fooldal(platform::CreateForm<app::Tfooldal>(rt, openers));
    if (fooldal->UjraInditas()) {
        fooldal.reset();
        delete adat;
        return 0;
    }

    std::unique_ptr<app::Tcimlap> cimlap(platform::CreateForm<app::Tcimlap>());
    std::unique_ptr<app::Tadatkeres> adatkeres(platform::CreateForm<app::Tadatkeres>());
    std::unique_ptr<app::Tuzenet> uzenet(platform::CreateForm<app::Tuzenet>());
    std::unique_ptr<app::Tdatumtolig> datumtolig(platform::CreateForm<app::Tdatumtolig>());
    std::unique_ptr<platform::TForm> tartalek(platform::CreateForm<platform::TForm>());
    tartalek->SetName(QStringLiteral("Form1"));
    fooldal->uzenet = uzenet.get();
    // The main window's closing ends the program.
    fooldal->OnClose = [](platform::TForm&, platform::TCloseAction&) {
        QTimer::singleShot(0, &QCoreApplication::quit);
    };
    datumtolig->UgyfelValasztas = [&openers](QString& nev) {
        return openers.ugyfelValasztas ? openers.ugyfelValasztas(nev) : QStringLiteral("XXX");
    };
    rt.datumTolIg = [d = datumtolig.get()](QString& tol, QString& ig, QString* partner) {
        return d->Kerdez(tol, ig, partner);
    };

    cimlap->Mutat();
    RezidensAblakok(*cimlap, openers);
    QApplication::setApplicationName(QStringLiteral("Raktár program V 1.1.1 Veduded "));
    cimlap.reset();
    fooldal->Show();
    int rc = application.exec();

    rt.datumTolIg = nullptr;
    fooldal->uzenet = nullptr;
    fooldal.reset();
    app::Befejezes(rt, adat);
    return rc;
}
