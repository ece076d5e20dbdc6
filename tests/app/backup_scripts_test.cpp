// vissza.sh and mentes.sh on their own: archives that try to write outside
// the data directory or plant something other than table files, and names
// that are not plain, change nothing.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "backup_fixture.h"

namespace app::testing {
namespace {

// Runs vissza.sh and mentes.sh directly as processes in the fixture's work directory and checks
// that hostile archives and malformed backup names are refused with status 2 and a message on
// standard error. Run returns the exit code, or -1 after a crash, together with standard error as
// a ScriptRun. Shell builds the test archives with the system tar and fails the test on a nonzero
// exit. Each refusal is checked by comparing a Snapshot of the work directory taken before the
// scripts run with one taken afterwards. The last test expects status 3, and the file's name on
// standard error, when a restore meets a forg100.@S@ file.
struct ScriptRun {
    int status = -1;
    QString err;
};

class Scripts : public BackupTest {
protected:
    // A crashed script gives status -1, so a test expecting 2 or 3 cannot pass on a script that
    // was killed.
    ScriptRun Run(const QString& script, const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(work);
        p.start(work + "/" + script, args);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Runs a shell command line in dir (the test's own tools: tar, ln).
    static void Shell(const QString& dir, const QString& line) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start("/bin/sh", {"-c", line});
        p.waitForFinished(60000);
        // In this void helper ASSERT only leaves Shell; the calling test goes on, but it is
        // already marked failed.
        ASSERT_EQ(p.exitCode(), 0) << line.toStdString() << p.readAllStandardError().toStdString();
    }
};

TEST_F(Scripts, AHostileArchiveIsRefusedAndNothingIsWritten) {
    MakeDatabase(work);
    const QString staging = path("keszit");
    QDir().mkpath(staging + "/al");
    Write(staging + "/ugyfelek.dbf", "planted");
    Write(staging + "/al/x.dbf", "planted");
    Write(staging + "/kivul.dbf", "planted");
    Write(staging + "/run.sh", "planted");
    QFile::link("/etc/passwd", staging + "/link.dbf");
    const QString out = work + "/mentes/";
    QDir().mkpath(out);
    // Every archive also carries a harmless table: it must not be restored
    // either.
    struct Case {
        const char* name;
        QString tar;  // run in staging/al
    };
    // szulo and abszolut use -P so that tar keeps ../ and absolute member names. alkonyvtar packs
    // a member in a subdirectory, link a symbolic link to /etc/passwd, nemtabla a file that is not
    // a .dbf, and ures an archive with no members.
    const Case cases[] = {
        {"szulo", "tar -czPf " + out + "szulo.tar.gz ../ugyfelek.dbf ../kivul.dbf"},
        {"abszolut", "tar -czPf " + out + "abszolut.tar.gz ../ugyfelek.dbf " + staging + "/kivul.dbf"},
        {"alkonyvtar", "cd .. && tar -czf " + out + "alkonyvtar.tar.gz ugyfelek.dbf al/x.dbf"},
        {"link", "cd .. && tar -czf " + out + "link.tar.gz ugyfelek.dbf link.dbf"},
        {"nemtabla", "cd .. && tar -czf " + out + "nemtabla.tar.gz ugyfelek.dbf run.sh"},
        {"ures", "tar -czf " + out + "ures.tar.gz -T /dev/null"},
    };
    const auto saved = Snapshot(work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The archives are built from staging/al, so ../ names point into staging and never into
        // the data directory.
        Shell(staging + "/al", c.tar);
        const ScriptRun r = Run("vissza.sh", {c.name});
        EXPECT_EQ(r.status, 2) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // out lies under work and existed when saved was taken, so the archive is removed before
        // the snapshot is compared again.
        QFile::remove(out + c.name + ".tar.gz");
        EXPECT_EQ(Snapshot(work), saved);
    }
    // kivul.dbf must stay only in staging: neither the ../ member nor the absolute member may have
    // been written to the fixture's root.
    EXPECT_EQ(Read(staging + "/kivul.dbf"), "planted");
    EXPECT_EQ(Read(path("kivul.dbf")), "<missing>");
}

TEST_F(Scripts, NamesThatAreNotPlainAreRefused) {
    MakeDatabase(work);
    const auto saved = Snapshot(work);
    for (const QString& script : {QString("mentes.sh"), QString("vissza.sh")}) {
        // The four names are a parent-directory prefix, a shell separator, the empty name and one
        // that looks like an option.
        for (const QString& name : {QString("../m061231"), QString("a;b"), QString(""), QString("-x")}) {
            SCOPED_TRACE((script + " " + name).toStdString());
            const ScriptRun r = Run(script, {name});
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.err.contains("érvénytelen mentési azonosító")) << r.err.toStdString();
        }
    }
    EXPECT_EQ(Snapshot(work), saved);
}

TEST_F(Scripts, TheWorkstationInUseIsNamedOnStandardError) {
    MakeDatabase(work);
    ASSERT_EQ(Run("mentes.sh", {"m061231"}).status, 0);
    // Four zero bytes at this name are enough for vissza.sh to stop with status 3.
    Write(work + "/forg100.@S@", QByteArray(4, '\0'));
    const ScriptRun r = Run("vissza.sh", {"m061231"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("forg100.@S@")) << r.err.toStdString();
}

}  // namespace
}  // namespace app::testing
