// The backup window and the quick backup, driven through their controls
// with the real mentes.sh; the round trip through the restore window.
#include <QDir>
#include "platform/questions.h"
#include <QFile>
#include <QScopeGuard>

#include "app/Ufbetoltes.h"
#include "app/Umentes.h"
#include "backup_fixture.h"
#include "platform/resources.h"

namespace app::testing {
namespace {

using platform::mrNo;
using platform::mrYes;

class RoundTrip : public BackupTest, public ::testing::WithParamInterface<bool> {};

// Data directory = working directory (one workstation), or a central
// directory elsewhere that the scripts are told about.
TEST_P(RoundTrip, ARestoreGivesBackTheSavedTablesMemosAndIndexes) {
    const bool central = GetParam();
    const QString dataDir = central ? path("kozpont") : work;
    MakeDatabase(dataDir);

    // The form handler is queued before openers.mentes() shows the window, and it runs when the
    // window opens.
    dialogs.ExpectForm<Tmentes>([](Tmentes& f) {
        EXPECT_EQ(f.azonosito->Text(), "m061231");
        EXPECT_EQ(f.hely->Caption(), "./mentes");
        f.inditas->Click();
        // inditas stays disabled from the click until WaitDone returns, so this check runs while
        // the script is still going.
        EXPECT_FALSE(f.inditas->Enabled()) << "no second start while the script runs";
        f.WaitDone();
        EXPECT_TRUE(f.inditas->Enabled());
        f.vissza->Click();
    });
    dialogs.ExpectMessage(kBackupDone);
    openers.mentes();
    // The archive holds every table, memo and index file of the data directory, the upper-case
    // EGYEB.DBF included, with ./ names. This holds both when the data is in the working directory
    // and when it is in kozpont.
    EXPECT_EQ(Members(Archive("m061231")),
              std::vector<std::string>({"./EGYEB.DBF", "./megyek.dbf", "./megyek.dbt", "./megyek.mdx",
                                        "./ugyfelek.dbf", "./ugyfelek.dbt", "./ugyfelek.mdx"}));
    // The state after the backup is the one the restore must give back byte for byte.
    const auto saved = Snapshot(dataDir);

    // One table is removed, one memo is damaged and one table is overwritten, so the restore must
    // recreate as well as replace files.
    QFile::remove(dataDir + "/ugyfelek.dbf");
    Write(dataDir + "/megyek.dbt", "sérült");
    Write(dataDir + "/EGYEB.DBF", "más");
    dialogs.ExpectForm<Tfbetoltes>([](Tfbetoltes& f) {
        f.kivalasztas->Click();
        EXPECT_EQ(f.Edit1->Text(), "m061231");
        f.beolvasas->Click();
        f.WaitDone();
    });
    dialogs.ExpectOpenFile(Archive("m061231"));
    // The open-file answer, the confirmation and the completion message are queued in the order
    // the restore window asks for them. mrYes allows the overwrite.
    dialogs.ExpectMessage(RestoreQuestion("m061231"), mrYes);
    dialogs.ExpectMessage(kRestoreDone);
    openers.visszatoltes();
    EXPECT_EQ(Snapshot(dataDir), saved);

    // Opening the restored tables through the data module also shows that they are readable:
    // megyek's memo text and the three ugyfelek records come back.
    data::Tadat module(runtime);
    module.tmegyek->Open();
    EXPECT_EQ(module.tmegyek->FieldByName("INFORMACIO")->AsString(), "Kisalföld, megjegyzés");
    module.Tugyfelek->Open();
    EXPECT_EQ(module.Tugyfelek->RecordCount(), 3);
    module.CloseAll();
}

INSTANTIATE_TEST_SUITE_P(Backup, RoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CentralDirectory" : "WorkingDirectory"; });

class Backup : public BackupTest {
protected:
    // Opens the backup window from its menu entry, lets choose pick a
    // target, starts it, waits for the script and expects a message
    // containing answer (none when empty).
    void BackUpThroughTheWindow(const QString& answer, std::function<void(Tmentes&)> choose = {}) {
        // choose, when given, switches the target before the start click.
        dialogs.ExpectForm<Tmentes>([choose](Tmentes& f) {
            if (choose) choose(f);
            f.inditas->Click();
            f.WaitDone();
            f.vissza->Click();
        });
        // An empty answer queues no message, for tests that check the written files instead.
        if (!answer.isEmpty()) dialogs.ExpectMessageContaining(answer);
        openers.mentes();
    }
};

TEST_F(Backup, ASecondBackupTheSameDayReplacesTheArchiveOnlyOnYes) {
    MakeDatabase(work);
    // Enter answers "Nem": the morning's archive stays.
    for (platform::TModalResult answer : {mrYes, mrNo, platform::mrEnter}) {
        SCOPED_TRACE(platform::ModalResultName(answer).toStdString());
        QFile::remove(Archive("A061231"));
        dialogs.ExpectMessage(kBackupDone);
        openers.gyorsMentes();
        ASSERT_TRUE(QFile::exists(Archive("A061231")));

        // Overwriting the archive with plain text marks it, so a second run that does not replace
        // it leaves this text in place.
        Write(Archive("A061231"), "the morning's archive");
        dialogs.ExpectMessage(kReplace, answer);
        if (answer == mrYes) dialogs.ExpectMessage(kBackupDone);
        openers.gyorsMentes();
        // Done confirms that every queued message was shown, so with mrNo and mrEnter no
        // completion message appeared.
        EXPECT_TRUE(dialogs.Done());
        if (answer == mrYes) {
            // A gzip stream begins with the bytes 1f 8b.
            EXPECT_TRUE(Read(Archive("A061231")).startsWith("\x1f\x8b")) << "a new gzip archive";
        } else {
            EXPECT_EQ(Read(Archive("A061231")), "the morning's archive") << "the script did not run";
        }
    }
}

// The window writes archives starting with m and the quick backup writes ones starting with A,
// both named by the yymmdd of day. 2006-12-31 gives 061231 and 2007-01-02 gives 070102, so the
// three runs leave three files.
TEST_F(Backup, TheWindowTheQuickBackupAndAnotherDayMakeSeparateArchives) {
    MakeDatabase(work);
    BackUpThroughTheWindow(kBackupDone);
    dialogs.ExpectMessage(kBackupDone);
    openers.gyorsMentes();
    day = QDate(2007, 1, 2);
    dialogs.ExpectMessage(kBackupDone);
    openers.gyorsMentes();
    EXPECT_EQ(QDir(work + "/mentes").entryList(QDir::Files),
              QStringList({"A061231.tar.gz", "A070102.tar.gz", "m061231.tar.gz"}));
}

// floppy is fd0's mount directory and floppy1 is fd1's. The hard disk target stays enabled in all
// four combinations.
TEST_F(Backup, FloppyTargetsAreOfferedOnlyWhenTheirMountDirectoryExists) {
    struct Case {
        bool a, b;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "A " << c.a << " B " << c.b);
        // Both directories are removed first, so a case never inherits the previous case's mount
        // directories.
        QDir(path("floppy")).removeRecursively();
        QDir(path("floppy1")).removeRecursively();
        if (c.a) QDir().mkpath(path("floppy"));
        if (c.b) QDir().mkpath(path("floppy1"));
        dialogs.ExpectForm<Tmentes>([&](Tmentes& f) {
            EXPECT_EQ(f.fd0->Enabled(), c.a);
            EXPECT_EQ(f.fd1->Enabled(), c.b);
            EXPECT_TRUE(f.hdd->Enabled());
            f.vissza->Click();
        });
        openers.mentes();
    }
}

TEST_F(Backup, AFloppyBackupCopiesTheArchiveAndWritesTheDescriptionFile) {
    MakeDatabase(work);
    QDir().mkpath(path("floppy"));
    BackUpThroughTheWindow(QString(), [](Tmentes& f) {
        f.fd0->Click();
        // hely shows the device path, while the copy lands under path("floppy").
        EXPECT_EQ(f.hely->Caption(), "/dev/fd0/");
    });
    ASSERT_TRUE(QFile::exists(Archive("m061231")));
    // The archive must be larger than two 2048-byte blocks, so the copy to the floppy takes more
    // than one block.
    EXPECT_GT(QFileInfo(Archive("m061231")).size(), 2 * 2048) << "the copy needs several blocks";
    EXPECT_EQ(Read(path("floppy/m061231.tar.gz")), Read(Archive("m061231")));
    // kelvinfo.inf must equal this fixed five-line text byte for byte. Its fourth line ends with
    // the backup date 2006.12.31, taken from day.
    EXPECT_EQ(Read(path("floppy/kelvinfo.inf")),
              QByteArray("Rakt\xe1rk\xe9szlet kezel\xf5, s\n"
                         "\xc1rv\xedzt\xfbr\xf5 Kft.\n"
                         "12345678901\n"
                         "A ment\xe9s d\xe1tuma :2006.12.31\n"
                         "V 1.1.1\n"));
}

TEST_F(Backup, AFailedFloppyWriteIsReportedAndEndsTheStartStep) {
    MakeDatabase(work);
    // Because kelvinfo.inf is already a directory, writing the description file fails, and the
    // window must report a message containing I/O error.
    QDir().mkpath(path("floppy1/kelvinfo.inf"));  // a directory where the file goes
    BackUpThroughTheWindow("I/O error", [](Tmentes& f) { f.fd1->Click(); });
    // The failed write leaves the directory in place.
    EXPECT_TRUE(QFileInfo(path("floppy1/kelvinfo.inf")).isDir());
}

TEST_F(Backup, AFailedScriptIsReportedInsteadOfTheCompletionMessage) {
    // No table in the data directory: mentes.sh has nothing to pack.
    dialogs.ExpectMessageContaining("nem sikerült");
    openers.gyorsMentes();
    EXPECT_FALSE(QFile::exists(Archive("A061231")));
    // QDir::Hidden is included so that a hidden temporary file would also be caught.
    EXPECT_EQ(QDir(work + "/mentes").entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no half-written archive is left behind";
}

TEST_F(Backup, CommandLines) {
    data::TRuntime rt;
    // A default TBackupPlaces means the process's working directory, so these commands carry no cd
    // prefix. ScriptsBesideTheDataOrInstalled uses places, which does add one.
    TBackupPlaces program;  // the process's working directory
    program.runtime = &rt;
    struct Case {
        bool uhu;
        QString dataDir, backup, restore;
    };
    // A data directory of ./ is left out of the backup command; any other is passed single-quoted
    // as the second argument. Only vissza.sh gets the backup name quoted.
    const Case cases[] = {
        {false, "./", "./mentes.sh m061231", "./vissza.sh 'm061231'"},
        {false, "/srv/raktar/", "./mentes.sh m061231 '/srv/raktar/'", "./vissza.sh 'm061231' '/srv/raktar/'"},
        // The UHU variant finds its scripts like every other resource.
        {true, "/home/x y/kelvira-nagyker-vozuze/", "./mentes.sh m061231 '/home/x y/kelvira-nagyker-vozuze/'",
         "./vissza.sh 'm061231' '/home/x y/kelvira-nagyker-vozuze/'"},
    };
    for (const Case& c : cases) {
        rt.uhu = c.uhu;
        // netUtvona and lokUtvona are set alike, so this test cannot tell which of the two the
        // commands read.
        rt.netUtvona = rt.lokUtvona = c.dataDir;
        Tmentes backup(program);
        Tfbetoltes restore(program);
        EXPECT_EQ(backup.BackupCommand("m061231"), c.backup);
        EXPECT_EQ(restore.RestoreCommand("m061231"), c.restore);
    }
}

// Scripts beside the data are run from there ("./mentes.sh"); a working
// directory without them runs the installed copies, quoted as one word.
TEST_F(Backup, ScriptsBesideTheDataOrInstalled) {
    const QString share = path("share/it's raktar");
    ASSERT_TRUE(QDir().mkpath(share));
    // Empty files are enough, since only the presence of the scripts decides which copy is used.
    // The apostrophe in the share path exercises the quoting.
    for (const char* script : {"mentes.sh", "vissza.sh"}) QFile(share + "/" + script).open(QIODevice::WriteOnly);
    platform::SetInstalledResourceDirs(QStringList{share});
    // The guard empties the installed resource directories at scope exit, even when an ASSERT ends
    // the test early.
    const auto noInstalled = qScopeGuard([] { platform::SetInstalledResourceDirs(QStringList{}); });
    runtime.netUtvona = runtime.lokUtvona = work + "/";
    const std::string cd = "cd '" + work.toStdString() + "' && ";
    // Each quote in the path becomes '\'', which closes the word, adds an escaped quote and
    // reopens it. For example, "it's raktar" turns into 'it'\''s raktar/, and the closing quote
    // follows the script name in the expected strings.
    const std::string installed = "'" + QString(share).replace("'", "'\\''").toStdString() + "/";
    {
        Tmentes backup(places);
        Tfbetoltes restore(places);
        EXPECT_EQ(backup.BackupCommand("m061231").toStdString(), cd + "./mentes.sh m061231");
        EXPECT_EQ(restore.RestoreCommand("m061231").toStdString(), cd + "./vissza.sh 'm061231'");
    }
    // With the fixture's copies gone from work, the commands fall back to the installed directory
    // but still cd into work first.
    for (const char* script : {"mentes.sh", "vissza.sh"}) ASSERT_TRUE(QFile::remove(work + "/" + script));
    Tmentes backup(places);
    Tfbetoltes restore(places);
    EXPECT_EQ(backup.BackupCommand("m061231").toStdString(), cd + installed + "mentes.sh' m061231");
    EXPECT_EQ(restore.RestoreCommand("m061231").toStdString(), cd + installed + "vissza.sh' 'm061231'");
}

}  // namespace
}  // namespace app::testing
