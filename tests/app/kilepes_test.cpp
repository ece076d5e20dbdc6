// Tidying up after the main window closed, and the help command lines.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/exit_cleanup.h"
#include "app/help_command.h"
#include "data/Uadat.h"
#include "data/runtime.h"

namespace app {
namespace {

void Fajl(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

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
    EXPECT_EQ(SzemaforokTorlese(d + "/"), 3);
    EXPECT_EQ(Marad(d), (QStringList{".rejtett.@s@", "cikktorzs.dbf", "cikktorzs.mdx", "mappa.@s@", "nagy.@S@",
                                     "x.@s@.dbf"}));
}

// A directory name full of shell syntax is only a name.
TEST(Kilepes, TheDirectoryIsNeverACommand) {
    QTemporaryDir tmp;
    const QString d = tmp.path() + "/a b;touch x$(echo y)";
    ASSERT_TRUE(QDir().mkpath(d));
    Fajl(d + "/t.@s@");
    Fajl(d + "/t.dbf");
    EXPECT_EQ(SzemaforokTorlese(d + "/"), 1);
    EXPECT_EQ(Marad(d), QStringList{"t.dbf"});
    EXPECT_EQ(Marad(tmp.path()).size(), 1);
}

TEST(Kilepes, NetworkModeLeavesTheSemaphoresOfTheSharedDirectory) {
    QTemporaryDir tmp;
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
    const Case cases[] = {
        {TBongeszo::Netscape, false, true, "netscape", "netscape ./help/help.html  &"},
        {TBongeszo::Galeon, false, true, "galeon", "galeon ./help/help.html  &"},
        {TBongeszo::Mozilla, false, true, "mozilla", "mozilla ./help/help.html  &"},
        {TBongeszo::Opera, false, true, "opera", "opera ./help/help.html  &"},
        {TBongeszo::Opera, false, false, "opera", "xdg-open ./help/help.html  &"},
        {TBongeszo::Galeon, true, true, "browser", "browser /usr/lib/kelvira-nagyker-vozuze/help/help.html  &"},
        {TBongeszo::Netscape, true, false, "browser", "xdg-open /usr/lib/kelvira-nagyker-vozuze/help/help.html  &"},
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

}  // namespace
}  // namespace app
