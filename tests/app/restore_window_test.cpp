// The restore window: which archive a chosen file names, the refusal while a
// workstation uses the database, and names that never reach the shell.
#include <QDateTime>
#include "platform/questions.h"
#include <QDir>
#include <QFile>

#include "app/CmdExecThread.h"
#include "app/Ufbetoltes.h"
#include "backup_fixture.h"

namespace app::testing {
namespace {

class Restore : public BackupTest {
protected:
    // A database and its quick backup A061231.
    void SetUpBackup() {
        MakeDatabase(work);
        dialogs.ExpectMessage(kBackupDone);
        openers.gyorsMentes();
        ASSERT_TRUE(QFile::exists(Archive("A061231")));
    }
    // Opens the restore window, types name, presses "Beolvasás" and waits
    // for the message that contains answer; a failed restore leaves the
    // window open.
    void RestoreTyped(const QString& name, const QString& answer) {
        const bool done = answer == kRestoreDone;
        dialogs.ExpectForm<Tfbetoltes>([=](Tfbetoltes& f) {
            f.Edit1->SetText(name);
            f.beolvasas->Click();
            f.WaitDone();
            EXPECT_EQ(f.ModalResult() == platform::mrOk, done);
            if (!done) f.vissza->Click();
        });
        dialogs.ExpectMessage(RestoreQuestion(name), platform::mrYes);
        dialogs.ExpectMessageContaining(answer);
        openers.visszatoltes();
    }
};

TEST_F(Restore, AChosenFileNamesTheArchiveOnlyWhenItIsInTheWorkingDirectorysBackups) {
    QDir().mkpath(work + "/mentes");
    QDir().mkpath(path("masik/mentes"));
    Write(Archive("m061231"), "x");
    Write(path("masik/mentes/m061231.tar.gz"), "x");
    Write(path("m061231.tar.gz"), "x");
    struct Case {
        QString chosen;  // empty: the dialog is cancelled
        QString edit;    // the edit afterwards
    };
    const Case cases[] = {
        {Archive("m061231"), "m061231"},
        {work + "/./mentes/m061231.tar.gz", "m061231"},
        {Archive("m061230"), Archive("m061230")},                                          // no such file
        {path("masik/mentes/m061231.tar.gz"), path("masik/mentes/m061231.tar.gz")},  // another folder's
        {path("m061231.tar.gz"), path("m061231.tar.gz")},                                  // not under mentes/
        {QString(), "előző"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        dialogs.ExpectForm<Tfbetoltes>([&](Tfbetoltes& f) {
            f.Edit1->SetText("előző");
            f.kivalasztas->Click();
            EXPECT_EQ(f.Edit1->Text(), c.edit);
            f.vissza->Click();
        });
        if (c.chosen.isEmpty()) dialogs.ExpectOpenFileCancelled();
        else dialogs.ExpectOpenFile(c.chosen);
        openers.visszatoltes();
    }
}

TEST_F(Restore, IsRefusedWhileAWorkstationUsedTheDatabaseToday) {
    SetUpBackup();
    const auto saved = Snapshot(work);
    Write(work + "/megyek.dbf", "valaki éppen dolgozik rajta");
    Write(work + "/cikktorzs.@s@", QByteArray("\x01\x00\x00\x00", 4));
    const auto inUse = Snapshot(work);

    RestoreTyped("A061231", "munkaállomás használja");
    EXPECT_EQ(Snapshot(work), inUse) << "nothing changed";

    // Left over from yesterday: nobody is at work.
    QFile semaphore(work + "/cikktorzs.@s@");
    ASSERT_TRUE(semaphore.open(QIODevice::ReadWrite));
    ASSERT_TRUE(semaphore.setFileTime(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)),
                                      QFileDevice::FileModificationTime));
    semaphore.close();
    RestoreTyped("A061231", kRestoreDone);
    auto restored = Snapshot(work);
    restored.erase("cikktorzs.@s@");
    EXPECT_EQ(restored, saved);
}

// Restoring overwrites every table: Enter on the question (or "Nem") leaves
// the database as it is and starts no command.
TEST_F(Restore, EnterOnTheQuestionRestoresNothing) {
    SetUpBackup();
    Write(work + "/megyek.dbf", "a mai munka");
    const auto today = Snapshot(work);
    for (platform::TModalResult answer : {platform::mrEnter, platform::mrNo}) {
        dialogs.ExpectForm<Tfbetoltes>([&](Tfbetoltes& f) {
            f.Edit1->SetText("A061231");
            f.beolvasas->Click();
            EXPECT_FALSE(f.Running());
            EXPECT_FALSE(f.CmdExec->Done()) << "no command was started";
            f.vissza->Click();
        });
        dialogs.ExpectMessage(RestoreQuestion("A061231"), answer);
        openers.visszatoltes();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Snapshot(work), today);
}

TEST_F(Restore, NamesThatAreNotPlainNeverReachTheShell) {
    SetUpBackup();
    const auto saved = Snapshot(work);
    const QString names[] = {"A061231; touch pwned",  "$(touch pwned)", "`touch pwned`", "A061231' 'x",
                             "../mentes/A061231",     "A061231 ",       "",              "Á061231",
                             "A061231\ntouch pwned"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        dialogs.ExpectForm<Tfbetoltes>([&](Tfbetoltes& f) {
            f.Edit1->SetText(name);
            f.beolvasas->Click();
            EXPECT_FALSE(f.Running());
            EXPECT_FALSE(f.CmdExec->Done()) << "no command was started";
            f.vissza->Click();
        });
        dialogs.ExpectMessageContaining("csak ékezet nélküli betűkből és számjegyekből");
        openers.visszatoltes();
    }
    EXPECT_EQ(Snapshot(work), saved);
    EXPECT_FALSE(QFile::exists(work + "/pwned"));
}

}  // namespace
}  // namespace app::testing
