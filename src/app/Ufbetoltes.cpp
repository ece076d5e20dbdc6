/*
 * Builds the restore window: the user picks a backup archive or types its name, confirms, and
 * vissza.sh runs through a TCmdExecComponent in the work directory. While it runs, SetBusy
 * disables the controls and OnCloseQuery refuses to close the window. CmdExecComplete, queued to
 * this window when the script ends, re-enables the controls and turns the exit status into a
 * message. ChosenBackup cuts a picked archive path down to its seven-character name only when the
 * file lies in the working directory's mentes folder.
 */
#include "app/Ufbetoltes.h"
#include "platform/questions.h"
#include "data/runtime.h"

#include "app/CmdExecThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>

namespace app {
namespace {

const char* const kKesz = "A betöltés befejezödött";
const char* const kHasznaljak =
    "A mentés nem tölthető vissza: az adatbázist egy munkaállomás használja. "
    "Lépjen ki a programból minden munkaállomáson, és próbálja újra.";
const char* const kSikertelen = "A mentés visszatöltése nem sikerült.";
const char* const kRosszNev =
    "A mentés azonosítója csak ékezet nélküli betűkből és számjegyekből állhat (például m061231).";

}  // namespace

QString RestoreQuestion(const QString& name) {
    return QStringLiteral("A(z) %1 mentés visszatöltése felülírja az adatbázis mostani adatait.\n"
                          "Visszatölti a mentést ?")
        .arg(name);
}

QString ChosenBackup(const QString& path, const TBackupPlaces& places) {
    const QFileInfo file(path);
    const int at = path.lastIndexOf(QStringLiteral("/mentes/"));
    // A path without '/mentes/', or one that is not an existing file, is returned unchanged.
    if (at < 0 || !file.isFile()) return path;
    // Only the working directory's archives: vissza.sh unpacks mentes/NAME
    // there, not the file of the same name in another folder.
    const QString backups = QDir(places.Path(QStringLiteral("mentes"))).canonicalPath();
    // canonicalPath resolves links and '..', and is empty for a missing folder; in that case the
    // path is also returned unchanged.
    if (backups.isEmpty() || QDir(file.absolutePath()).canonicalPath() != backups) return path;
    // Takes the seven characters after '/mentes/' (8 characters long), so
    // '/w/mentes/m061231.tar.gz' gives 'm061231'.
    return path.mid(at + 8, 7);
}

Tfbetoltes::Tfbetoltes(TBackupPlaces places, QWidget* owner) : platform::TForm(owner), places_(std::move(places)) {
    SetName("fbetoltes");
    SetCaption("Mentés visszatöltése");
    Label1 = new platform::TLabel(this, "Label1", "Mentés kiválasztása:");
    Edit1 = new platform::TEdit(this, "Edit1");
    kivalasztas = new platform::TBitBtn(this, "kivalasztas", "Mentés kiválasztása");
    beolvasas = new platform::TBitBtn(this, "beolvasas", "Beolvasás");
    vissza = new platform::TBitBtn(this, "vissza", "Vissza a főmenübe");
    vissza->SetModalResult(platform::mrCancel);
    kbyte = new platform::TLabel(this, "kbyte", "0 kbyte");
    fd0 = new platform::TBitBtn(this, "fd0", "/dev/fd0 egységröl");
    fd1 = new platform::TBitBtn(this, "fd1", "/dev/fd1 egységröl");
    // The floppy buttons stay disabled and get no click handler.
    fd0->SetEnabled(false);
    fd1->SetEnabled(false);
    CmdExec = new TCmdExecComponent(this);
    CmdExec->setObjectName("CmdExec");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(kivalasztas, 0, 2);
    grid->addWidget(kbyte, 1, 1);
    auto* floppies = new QHBoxLayout;
    floppies->addWidget(fd0);
    floppies->addWidget(fd1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(beolvasas);
    actions->addWidget(vissza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(floppies);
    layout->addLayout(actions);

    // Refuses to close the window while the script runs.
    OnCloseQuery = [this](platform::TForm&, bool& canClose) { canClose = !running_; };
    kivalasztas->OnClick = [this](QObject*) { kivalasztasClick(); };
    beolvasas->OnClick = [this](QObject*) { beolvasasClick(); };
    CmdExec->OnComplete = [this] { CmdExecComplete(); };
}

void Tfbetoltes::kivalasztasClick() {
    platform::TOpenDialog dialog;
    dialog.Title = "Mentés kiválasztása";
    dialog.InitialDir = places_.Path(QStringLiteral("mentes/"));
    dialog.Filter = "Mentések (*.tar.gz)|*.tar.gz|Minden állomány|*";
    if (!dialog.Execute()) return;
    Edit1->SetText(dialog.FileName);
    Edit1->SetText(ChosenBackup(dialog.FileName, places_));
}

QString Tfbetoltes::RestoreCommand(const QString& name) const {
    return places_.InWorkDir(places_.Script(QStringLiteral("vissza.sh")) + QLatin1Char(' ') + ShellQuote(name) +
                             places_.DataDirArgument());
}

void Tfbetoltes::beolvasasClick() {
    if (running_) return;
    const QString name = Edit1->Text();
    // The name is checked before anything runs, so only a name IsPlainBackupName accepts reaches
    // the command line, and it is quoted there too.
    if (!IsPlainBackupName(name)) {
        platform::MessageDlg(kRosszNev, platform::mtError, platform::mbOK);
        return;
    }
    places_.Runtime().Hang(QStringLiteral("kerdes"));
    // Declining leaves everything unchanged.
    if (!platform::AskYesNoDefaultNo(RestoreQuestion(name))) return;
    CmdExec->Command = RestoreCommand(name);
    // SetBusy runs before Execute, so running_ is already true when the queued completion arrives.
    SetBusy(true);
    CmdExec->Execute();
}

void Tfbetoltes::CmdExecComplete() {
    // Ignores a completion when no restore is marked as running.
    if (!running_) return;
    SetBusy(false);
    // 0 is success and kInUse means the database is in use. Any other status, including -1 or 128
    // plus a signal, is a general failure.
    switch (CmdExec->ReturnValue()) {
    case 0:
        platform::ShowMessage(kKesz);
        // As a modal dialog it ends with mrOk; otherwise the window closes itself.
        if (Modal()) SetModalResult(platform::mrOk);
        else Close();
        break;
    case kInUse: platform::MessageDlg(kHasznaljak, platform::mtError, platform::mbOK); break;
    default: platform::MessageDlg(kSikertelen, platform::mtError, platform::mbOK); break;
    }
}

void Tfbetoltes::SetBusy(bool busy) {
    running_ = busy;
    for (QWidget* w : {static_cast<QWidget*>(kivalasztas), static_cast<QWidget*>(beolvasas),
                       static_cast<QWidget*>(vissza), static_cast<QWidget*>(Edit1)})
        w->setEnabled(!busy);
}

// CmdExec->WaitDone returns once the thread has finished. running_ clears only when the queued
// CmdExecComplete runs, which needs further event processing, so the loop repeats until then.
void Tfbetoltes::WaitDone() {
    while (running_) {
        CmdExec->WaitDone();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (running_) QThread::msleep(5);
    }
}

}  // namespace app
