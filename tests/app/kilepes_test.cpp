// Tidying up after the main window closed, and the help command lines.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/exit_cleanup.h"
#include "app/help_command.h"
#include "platform/resources.h"
#include "data/Uadat.h"
#include "data/runtime.h"

namespace app {
namespace {

// Creates an empty file. The ASSERT returns only from this helper, so the calling test goes on
// running after a failure.
void Fajl(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Lists every entry, including hidden ones and directories, except "." and "..", sorted by name
// for a stable comparison.
QStringList Marad(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Kilepes, OnlyTheSemaphoreFilesAreRemoved) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    for (const char* name : {"cikktorzs.@s@", "ugyfelek.@s@", "cikktorzs.dbf", "cikktorzs.mdx", "nagy.@S@",
                             "x.@s@.dbf", ".rejtett.@s@", "it's here.@s@"})
        Fajl(d + "/" + name);
    QDir(d).mkdir("mappa.@s@");
    // The result is the number of files removed. Only the three plain files ending exactly in
    // ".@s@" go. The upper-case suffix, ".@s@" inside a name, the hidden dot file and the
    // directory all stay.
    EXPECT_EQ(SzemaforokTorlese(d + "/"), 3);
    EXPECT_EQ(Marad(d), (QStringList{".rejtett.@s@", "cikktorzs.dbf", "cikktorzs.mdx", "mappa.@s@", "nagy.@S@",
                                     "x.@s@.dbf"}));
}

// A directory name full of shell syntax is only a name.
TEST(Kilepes, TheDirectoryIsNeverACommand) {
    QTemporaryDir tmp;
    // The directory name contains spaces, a semicolon and a command substitution.
    const QString d = tmp.path() + "/a b;touch x$(echo y)";
    ASSERT_TRUE(QDir().mkpath(d));
    Fajl(d + "/t.@s@");
    Fajl(d + "/t.dbf");
    EXPECT_EQ(SzemaforokTorlese(d + "/"), 1);
    EXPECT_EQ(Marad(d), QStringList{"t.dbf"});
    // The temporary directory still holds only that one subdirectory, so no file named "x" or "xy"
    // was created by the name being run.
    EXPECT_EQ(Marad(tmp.path()).size(), 1);
}

TEST(Kilepes, NetworkModeLeavesTheSemaphoresOfTheSharedDirectory) {
    QTemporaryDir tmp;
    // The semaphore file is recreated each round. Local path "./" differs from the shared path,
    // which is network mode, so the file survives. With local equal to shared it is removed.
    for (bool halozati : {true, false}) {
        Fajl(tmp.path() + "/k.@s@");
        data::TRuntime rt;
        rt.netUtvona = tmp.path() + "/";
        rt.lokUtvona = halozati ? QStringLiteral("./") : rt.netUtvona;
        Befejezes(rt, new data::Tadat(rt));
        EXPECT_EQ(QFile::exists(tmp.path() + "/k.@s@"), halozati);
    }
}

TEST(Sugo, EachEntryRunsItsBrowserOrTheDesktopOpener) {
    struct Case {
        TBongeszo bongeszo;
        bool uhu, telepitve;
        const char *keresett, *parancs;
    };
    // An installed browser runs under its own name; when it is not installed, xdg-open runs
    // instead. Every command ends with two spaces and "&". The callback records which program name
    // was checked.
    const Case cases[] = {
        {TBongeszo::Netscape, false, true, "netscape", "netscape ./help/help.html  &"},
        {TBongeszo::Galeon, false, true, "galeon", "galeon ./help/help.html  &"},
        {TBongeszo::Mozilla, false, true, "mozilla", "mozilla ./help/help.html  &"},
        {TBongeszo::Opera, false, true, "opera", "opera ./help/help.html  &"},
        {TBongeszo::Opera, false, false, "opera", "xdg-open ./help/help.html  &"},
        // The UHU variant names its own browser; the page is found like
        // every other resource.
        {TBongeszo::Galeon, true, true, "browser", "browser ./help/help.html  &"},
        {TBongeszo::Netscape, true, false, "browser", "xdg-open ./help/help.html  &"},
    };
    for (const Case& c : cases) {
        QString keresett;
        auto telepitve = [&](const QString& program) {
            keresett = program;
            return c.telepitve;
        };
        EXPECT_EQ(SugoParancs(c.bongeszo, c.uhu, telepitve).toStdString(), c.parancs);
        EXPECT_EQ(keresett.toStdString(), c.keresett);
    }
}

// The page beside the data wins; without it the installed copy opens, as
// one shell word whatever its directory is called.
TEST(Sugo, TheHelpPageBesideTheDataOrTheInstalledOne) {
    QTemporaryDir tmp;
    // The shared directory's name contains an apostrophe, to exercise shell quoting.
    const QString share = tmp.path() + "/it's shared", data = tmp.path() + "/adat";
    ASSERT_TRUE(QDir().mkpath(share + "/help"));
    ASSERT_TRUE(QDir().mkpath(data + "/help"));
    Fajl(share + "/help/help.html");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data));
    // Restores the working directory and clears the installed resource directories even when an
    // assertion ends the test early.
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(before);
        platform::SetInstalledResourceDirs(QStringList{});
    });
    platform::SetInstalledResourceDirs(QStringList{share});
    auto telepitve = [](const QString&) { return true; };
    // Only the installed copy exists, so its absolute path is wrapped in single quotes. The
    // apostrophe becomes '\'' so the path stays one shell word.
    EXPECT_EQ(SugoParancs(TBongeszo::Opera, false, telepitve).toStdString(),
              "opera '" + tmp.path().toStdString() + "/it'\\''s shared/help/help.html'  &");
    Fajl(data + "/help/help.html");
    // Once help/help.html exists beside the data, the relative path is used instead of the
    // installed copy.
    EXPECT_EQ(SugoParancs(TBongeszo::Opera, false, telepitve).toStdString(), "opera ./help/help.html  &");
}

}  // namespace
}  // namespace app
