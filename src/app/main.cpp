// The program's entry. Everything is created in a fixed order: the data
// module, the main window (whose creation runs the initialisation), the
// shared dialogs, then behind the splash the resident windows. The event
// loop runs until the main window closes; in single-workstation mode the
// data directory is tidied up afterwards. The command line (see
// app/command_line.h) chooses the data directory, or asks only for the
// version or the usage, which are answered without a display.
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app/Uadatkeres.h"
#include "app/Ucimlap.h"
#include "app/Udatumtolig.h"
#include "app/Ufooldal.h"
#include "app/Uuzenet.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/data_directory.h"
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
    if (const auto answer = app::EarlyAnswer(argc, argv)) {
        std::fputs(answer->text.c_str(), answer->toStderr ? stderr : stdout);
        return answer->status;
    }
    app::TApplication application(argc, argv);
    // The desktop entry and icon of an installed program.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.raktar.Raktar"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("hu.raktar.Raktar")));
    const app::TStartOptions options = app::ParseStartOptions(QCoreApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    platform::SetDialogDriver(&platform::RealDialogDriver());
    const QString dataDir = app::ChooseDataDir(app::ProcessDataDirInputs(options.dataDir));
    if (const QString error = app::EnterDataDir(dataDir); !error.isEmpty()) {
        std::fprintf(stderr, "raktar: %s\n", error.toLocal8Bit().constData());
        platform::MessageBox(error, QStringLiteral("Raktár"), platform::mbOK, platform::mtError);
        return 1;
    }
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
