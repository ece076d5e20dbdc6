// The command line: --version and --help answered without a display, the
// data directory option, and the choice of the data directory.
#include "app/command_line.h"
#include "app/data_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app {
namespace {

// The program beside the tool: <build>/src/app/raktar next to <build>/src/tools/raktar-db.
QString Program() { return QFileInfo(QStringLiteral(RAKTAR_DB_TOOL)).absolutePath() + "/../app/raktar"; }

// The version project() declares in the top CMakeLists.txt.
QString DeclaredVersion() {
    // RAKTAR_SOURCE_DIR is joined to the literal by the preprocessor. An unreadable file gives an
    // empty version, which the test then rejects.
    QFile f(QStringLiteral(RAKTAR_SOURCE_DIR "/CMakeLists.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the first match is used, and its digits and dots are captured.
    const auto m = QRegularExpression(QStringLiteral("project\\(raktar VERSION ([0-9.]+)")).match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(CommandLine, VersionAndHelpAnswerWithoutADisplay) {
    const QString version = DeclaredVersion();
    ASSERT_FALSE(version.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three variables removed, no display is reachable, so the options must be answered
    // before any GUI is set up.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    struct Case {
        QStringList args;
        QString start;  // what standard output begins with
    };
    // The last case puts a nonexistent --data-dir before --version; only the version may be
    // printed.
    const Case cases[] = {
        {{"--version"}, "raktar " + version + "\n"},
        {{"--help"}, "usage: raktar [--data-dir DIR]\n"},
        {{"-h"}, "usage: raktar [--data-dir DIR]\n"},
        {{"--data-dir", "/nincs", "--version"}, "raktar " + version + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(Program(), c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(c.start)) << out.toStdString();
        // --version must print exactly one line, while help may go on after its usage line.
        if (c.start.startsWith("raktar ")) {
            EXPECT_EQ(out, c.start) << "one line, nothing else";
        }
    }
    // /nincs is not created, so --version is answered before any data directory is entered.
    EXPECT_FALSE(QFileInfo::exists("/nincs")) << "--version creates nothing";
}

TEST(CommandLine, StartOptions) {
    struct Case {
        QStringList args;
        QString dataDir;
        bool error;
    };
    // A missing or empty value, a repeated option, a bare word and an unknown option are each
    // errors. The =value form keeps spaces and a relative path exactly as given.
    const Case cases[] = {
        {{}, "", false},
        {{"--data-dir", "/srv/adat"}, "/srv/adat", false},
        {{"--data-dir=../adat 2"}, "../adat 2", false},
        {{"--data-dir"}, "", true},
        {{"--data-dir", ""}, "", true},
        {{"--data-dir="}, "", true},
        {{"--data-dir", "a", "--data-dir", "b"}, "", true},
        {{"adat"}, "", true},
        {{"--adat", "x"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The list starts with the program name, as argv does.
        const TStartOptions o = ParseStartOptions(QStringList{"raktar"} + c.args);
        EXPECT_EQ(o.error.isEmpty(), !c.error) << o.error.toStdString();
        if (!c.error) {
            EXPECT_EQ(o.dataDir.toStdString(), c.dataDir.toStdString());
        }
    }
    // The error message names the unknown option.
    EXPECT_TRUE(ParseStartOptions({"raktar", "-x"}).error.contains("-x"));
}

TEST(DataDirectory, ChosenInOrder) {
    QTemporaryDir tmp;
    const QString root = tmp.path();
    ASSERT_TRUE(QDir().mkpath(root + "/tablak"));
    QFile(root + "/tablak/system.dbf").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(root + "/ures"));
    // Tables without system.dbf do not make a data directory, so ures falls through to the later
    // choices.
    QFile(root + "/ures/cikktorzs.dbf").open(QIODevice::WriteOnly);  // no settings table: not a data directory

    struct Case {
        const char* what;
        TDataDirInputs in;
        QString want;
    };
    // The option comes first, resolved against the working directory and stripped of its trailing
    // slash. Next is a working directory holding system.dbf, then an absolute
    // XDG_DATA_HOME/raktar, then HOME/.local/share/raktar, and finally the working directory.
    const Case cases[] = {
        {"option, absolute", {"/srv/adat/", root + "/tablak", "/x", "/home/u"}, "/srv/adat"},
        {"option, relative to the working directory", {"../masik", root + "/tablak", "/x", "/home/u"}, root + "/masik"},
        {"working directory with the tables", {"", root + "/tablak", "/x", "/home/u"}, root + "/tablak"},
        {"XDG_DATA_HOME", {"", root + "/ures", "/x/data", "/home/u"}, "/x/data/raktar"},
        {"HOME when XDG_DATA_HOME is unset", {"", root + "/ures", "", "/home/u"}, "/home/u/.local/share/raktar"},
        {"a relative XDG_DATA_HOME is ignored", {"", root + "/ures", "data", "/home/u"}, "/home/u/.local/share/raktar"},
        {"neither: the working directory", {"", root + "/ures", "", ""}, root + "/ures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseDataDir(c.in).toStdString(), c.want.toStdString());
    }
}

TEST(DataDirectory, EnteringCreatesAPrivateFolderAndWorksInIt) {
    QTemporaryDir tmp;
    const QString before = QDir::currentPath();
    // EnterDataDir changes the directory of the whole test process, so the guard puts it back.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    const QString dir = tmp.path() + "/home/.local/share/raktar";
    // None of home, .local or share exists yet; EnterDataDir creates the full path and returns an
    // empty error.
    EXPECT_EQ(EnterDataDir(dir), QString());
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());
    // The created folder may carry no group or other permission bits.
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther |
                                      QFile::ExeGroup | QFile::ExeOther;
    EXPECT_EQ((QFile::permissions(dir) & others).toInt(), 0) << "only its owner reads the business's data";
    // An existing folder is entered as it is.
    QDir::setCurrent(before);
    EXPECT_EQ(EnterDataDir(dir), QString());
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());

    QFile(tmp.path() + "/fajl").open(QIODevice::WriteOnly);
    QDir::setCurrent(before);
    // A regular file inside the path makes the creation fail. The error message names the
    // requested directory, and the current directory is left unchanged.
    const QString error = EnterDataDir(tmp.path() + "/fajl/raktar");
    EXPECT_TRUE(error.contains(tmp.path() + "/fajl/raktar")) << error.toStdString();
    EXPECT_EQ(QDir::currentPath(), before) << "stays where it was";
}

}  // namespace
}  // namespace app
