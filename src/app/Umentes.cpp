/*
 * Backs up the data as an archive made by the mentes.sh script, and can then copy that archive to
 * a floppy with a description file. The constructor builds the window and wires its handlers.
 * FormActivate fills in the default name and enables the floppy buttons, and a target button
 * records where the copy goes. inditasClick starts the script on CmdExec and marks the window
 * busy. CmdExecComplete runs when the script ends: it reports failure, shows the finish message,
 * or copies to the floppy, and then always calls EndStart. WaitDone and GyorsMentes let a caller
 * run one backup to the end without showing the window.
 */
#include "app/Umentes.h"
#include "platform/questions.h"

#include "app/CmdExecThread.h"
#include "data/runtime.h"
#include "engine/latin2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace app {
namespace {

// Messages for the replacement question, success, script failure, a failed delete (the archive
// path is appended) and a rejected name.
const char* const kKerdes = "Akarja törölni az előző mai keltezésü mentést ?";
const char* const kKesz = "Adatok mentése befejeződött.";
const char* const kSikertelen = "Az adatmentés nem sikerült, a mentés nem készült el.";
const char* const kNemTorolheto = "Az előző mentés nem törölhető: ";
const char* const kRosszNev = "A mentés azonosítója csak ékezet nélküli betűkből és számjegyekből állhat.";
constexpr int kBlock = 2048;  // the floppy copy's block size

// Writes all of data to fd; 0 or the errno of the failure.
int WriteAll(int fd, const char* data, ssize_t size) {
    // A short write advances the pointer and loops. For example, 2048 bytes with a write that
    // takes 1000 leave 1048 for the next pass. EINTR retries the same write.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// A plain byte copy in blocks; 0 or the errno of the first failure.
int CopyInBlocks(const QString& from, const QString& to) {
    // Raw descriptors with O_CLOEXEC, so a command started later does not inherit them.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    char block[kBlock];
    int error = 0;
    for (;;) {
        ssize_t n = ::read(in, block, sizeof block);
        // A read interrupted by a signal is retried rather than treated as an error or as end of
        // file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        // The loop ends on end of file (n == 0), on a read error, or on the first failed write,
        // whose errno becomes the result.
        if (n <= 0 || (error = WriteAll(out, block, n)) != 0) break;
    }
    ::close(in);
    // close can report deferred write errors, so its failure counts, but only when no earlier
    // error was recorded.
    if (::close(out) != 0 && error == 0) error = errno;
    return error;
}

// The five-line description file, in the program's 8-bit text (Latin-2).
int WriteDescription(const QString& file, const data::TRuntime& rt, const QDate& date) {
    // Five lines in fixed order: title, owner, tax number, the dated line (year.month.day,
    // zero-padded) and version.
    const QStringList lines = {rt.programCim, rt.tulajdonos, rt.adoszam,
                               "A mentés dátuma :" + date.toString(QStringLiteral("yyyy.MM.dd")), rt.verzio};
    // Joined with newlines plus a final newline, then converted from UTF-8 to Latin-2 before
    // writing.
    const std::string text = engine::utf8ToLatin2((lines.join('\n') + '\n').toStdString());
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = WriteAll(fd, text.data(), static_cast<ssize_t>(text.size()));
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

// Builds every control and the layout, then connects the handlers. The window itself holds no
// backup state beyond places_, mountDir_, started_ and running_.
Tmentes::Tmentes(TBackupPlaces places, QWidget* owner) : platform::TForm(owner), places_(std::move(places)) {
    SetName("mentes");
    SetCaption("Adatok kmentése merevlemezre, floppyra");
    Label1 = new platform::TLabel(this, "Label1", "A mentett adatok helye: ");
    hely = new platform::TLabel(this, "hely", "./mentes");
    Label2 = new platform::TLabel(this, "Label2", "Mentési azonositó");
    azonosito = new platform::TEdit(this, "azonosito");
    // Read-only: the name is set by FormActivate or by GyorsMentes, never typed.
    azonosito->SetReadOnly(true);
    FilterComboBox1 = new platform::TComboBox(this, "FilterComboBox1");
    FilterComboBox1->SetItems({"*.db?"});
    Label3 = new platform::TLabel(this, "Label3", "Aktuális másolt adatállomány");
    aktualis = new platform::TLabel(this, "aktualis");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    fd0 = new platform::TBitBtn(this, "fd0", "/dev/fd0 ( A egység )");
    fd1 = new platform::TBitBtn(this, "fd1", "/dev/fd1 ( B egység)");
    hdd = new platform::TBitBtn(this, "hdd", "Mentés HDD-re");
    inditas = new platform::TBitBtn(this, "inditas", "Mentés inditása");
    vissza = new platform::TBitBtn(this, "vissza", "Vissza");
    // Closes the dialog with a cancel result, but SetBusy disables it while the script runs.
    vissza->SetModalResult(platform::mrCancel);
    fedo = new platform::TPanel(this, "fedo");
    fedo->SetVisible(false);
    CmdExec = new TCmdExecComponent(this);
    CmdExec->setObjectName("CmdExec");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(hely, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(azonosito, 1, 1);
    grid->addWidget(FilterComboBox1, 2, 1);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(aktualis, 3, 1);
    auto* targets = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(fd0), static_cast<QWidget*>(fd1), static_cast<QWidget*>(hdd)})
        targets->addWidget(w);
    auto* actions = new QHBoxLayout;
    actions->addWidget(inditas);
    actions->addWidget(vissza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(fedo);
    layout->addWidget(ProgressBar1);
    layout->addLayout(targets);
    layout->addLayout(actions);

    OnActivate = [this](platform::TForm&) { FormActivate(); };
    // Closing is refused while running_ is set, so the window cannot go away under a running
    // script.
    OnCloseQuery = [this](platform::TForm&, bool& canClose) { canClose = !running_; };
    fd0->OnClick = [this](QObject*) { fd0Click(); };
    fd1->OnClick = [this](QObject*) { fd1Click(); };
    hdd->OnClick = [this](QObject*) { hddClick(); };
    inditas->OnClick = [this](QObject*) { inditasClick(); };
    CmdExec->OnComplete = [this] { CmdExecComplete(); };
}

void Tmentes::FormActivate() {
    // The default name is BackupName with 'm' for today, replacing any name set earlier.
    azonosito->SetText(BackupName('m', places_.Today()));
    // A floppy button is usable only if its mount directory exists at this moment.
    fd0->SetEnabled(QDir(places_.floppyA + "./").exists());
    fd1->SetEnabled(QDir(places_.floppyB + "./").exists());
    ProgressBar1->reset();
    FilterComboBox1->SetText("*.dbf");
    // The backup directory must exist before the script writes the archive into it.
    places_.MakeBackupDir();
}

void Tmentes::ChooseTarget(const QString& shown, const QString& mountDir) {
    hely->SetCaption(shown);
    // An empty mountDir_ (the hard-disk choice) makes CmdExecComplete show the finish message
    // instead of copying.
    mountDir_ = mountDir;
    fedo->SetVisible(true);
}

void Tmentes::fd0Click() { ChooseTarget("/dev/fd0/", places_.floppyA); }
void Tmentes::fd1Click() { ChooseTarget("/dev/fd1/", places_.floppyB); }
void Tmentes::hddClick() { ChooseTarget("./mentes", QString()); }

QString Tmentes::BackupCommand(const QString& name) const {
    // The script, a space, the name and the data-directory argument, wrapped by InWorkDir so that
    // it runs in the working directory.
    return places_.InWorkDir(places_.Script(QStringLiteral("mentes.sh")) + QLatin1Char(' ') + name +
                             places_.DataDirArgument());
}

void Tmentes::inditasClick() {
    // A second start while a script runs is ignored.
    if (running_) return;
    const QString name = azonosito->Text();
    if (!IsPlainBackupName(name)) {
        platform::MessageDlg(kRosszNev, platform::mtError, platform::mbOK);
        // The early returns go through EndStart, so the cover and progress bar are reset even
        // though nothing ran.
        return EndStart();
    }
    const QString archive = places_.ArchivePath(name);
    if (QFile::exists(archive)) {
        places_.Runtime().Hang("kerdes");
        // Declining, or a failed delete, leaves the archive in place, and the existence check
        // below then ends the step.
        if (platform::AskYesNoDefaultNo(kKerdes) && !QFile::remove(archive))
            platform::MessageDlg(kNemTorolheto + archive, platform::mtError, platform::mbOK);
    }
    if (QFile::exists(archive)) return EndStart();  // kept: nothing to do
    // Remembered so that CmdExecComplete checks and copies the same name even if azonosito changes
    // meanwhile.
    started_ = name;
    CmdExec->Command = BackupCommand(name);
    SetBusy(true);
    CmdExec->Execute();
}

void Tmentes::CmdExecComplete() {
    // Ignores a completion notice that arrives when no start is pending.
    if (!running_) return;
    struct Finally {
        Tmentes* form;
        // The destructor runs EndStart on every path out, including an exception from the copy.
        ~Finally() { form->EndStart(); }
    } finally{this};
    // Success needs both a zero exit code and the archive actually present.
    if (CmdExec->ReturnValue() != 0 || !QFile::exists(places_.ArchivePath(started_))) {
        platform::MessageDlg(kSikertelen, platform::mtError, platform::mbOK);
    } else if (mountDir_.isEmpty()) {
        platform::ShowMessage(kKesz);
    } else {
        // SafeCall wraps the copy, and the finally guard still ends the step afterwards.
        platform::SafeCall([&] { CopyToFloppy(started_); });
    }
}

void Tmentes::CopyToFloppy(const QString& name) {
    const QString file = name + ".tar.gz";
    aktualis->SetCaption(file);
    int error = CopyInBlocks(places_.ArchivePath(name), QDir(mountDir_).filePath(file));
    // The description file is written only after the archive copy succeeded, and the first errno
    // from either step is reported.
    if (error == 0)
        error = WriteDescription(QDir(mountDir_).filePath("kelvinfo.inf"), places_.Runtime(), places_.Today());
    if (error != 0) platform::MessageDlg(QString("I/O error %1").arg(error), platform::mtError, platform::mbOK);
}

void Tmentes::SetBusy(bool busy) {
    running_ = busy;
    for (QWidget* w : {static_cast<QWidget*>(inditas), static_cast<QWidget*>(vissza), static_cast<QWidget*>(hdd)})
        w->setEnabled(!busy);
    // Floppy buttons are re-enabled only when not busy and their mount directory still exists.
    fd0->SetEnabled(!busy && QDir(places_.floppyA + "./").exists());
    fd1->SetEnabled(!busy && QDir(places_.floppyB + "./").exists());
    // A 0..0 range shows Qt's indeterminate busy indicator.
    if (busy) ProgressBar1->setRange(0, 0);  // no measure of the script's progress: just busy
}

void Tmentes::EndStart() {
    // SetBusy(false) only if busy, so EndStart is harmless after an early return from
    // inditasClick.
    if (running_) SetBusy(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->reset();
    aktualis->SetCaption(QString());
    fedo->SetVisible(false);
}

void Tmentes::WaitDone() {
    while (running_) {
        // Each pass waits on the runner, then lets events flow for up to 50 ms. This is how the
        // completion notice reaches CmdExecComplete, which clears running_.
        CmdExec->WaitDone();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // A short sleep keeps the loop from spinning when no event is pending.
        if (running_) QThread::msleep(5);
    }
}

void GyorsMentes(const TBackupPlaces& places) {
    // Events flow while the script runs: a second click on the button then
    // finds this one still at work.
    static bool busy = false;
    // The static flag makes a nested call, reached through processEvents in WaitDone, return at
    // once.
    if (busy) return;
    busy = true;
    struct Reset {
        // Clears the flag on every exit, including exceptions from the window.
        ~Reset() { busy = false; }
    } reset;
    std::unique_ptr<Tmentes> window(platform::CreateForm<Tmentes>(places));
    // 'A' instead of 'm' marks the quick backup. It is set before inditasClick reads azonosito.
    window->azonosito->SetText(BackupName('A', places.Today()));
    // FormActivate is not called on this path, so the backup directory is made here.
    places.MakeBackupDir();
    window->inditasClick();
    // Blocks until the script is done. The window is destroyed only afterwards, when unique_ptr
    // goes out of scope.
    window->WaitDone();
}

}  // namespace app
