// Where pictures, sounds, the help page and the scripts are found: beside the
// data (the working directory), then the installed share directory next to
// the executable's bin/, then the build tree's resources/.
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

void Touch(const QString& file) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Resources, InstalledDirectoriesAreFoundFromTheExecutable) {
    QTemporaryDir tmp;
    const QString root = tmp.path();
    // An installation under any prefix: <prefix>/bin and <prefix>/share/raktar.
    ASSERT_TRUE(QDir().mkpath(root + "/opt x/bin"));
    ASSERT_TRUE(QDir().mkpath(root + "/opt x/share/raktar"));
    // A build tree: CMakeCache.txt and resources/ at its top, the programs
    // and the test programs two or three levels down.
    ASSERT_TRUE(QDir().mkpath(root + "/build/src/app"));
    ASSERT_TRUE(QDir().mkpath(root + "/build/tests/app/x"));
    ASSERT_TRUE(QDir().mkpath(root + "/build/resources"));
    Touch(root + "/build/CMakeCache.txt");
    // A folder with resources/ but no build tree.
    ASSERT_TRUE(QDir().mkpath(root + "/plain/resources"));
    ASSERT_TRUE(QDir().mkpath(root + "/plain/bin"));
    // A build tree further up than a build's programs can be.
    ASSERT_TRUE(QDir().mkpath(root + "/far/a/b/c/d/e"));
    ASSERT_TRUE(QDir().mkpath(root + "/far/resources"));
    Touch(root + "/far/CMakeCache.txt");

    struct Case {
        const char* exeDir;
        QStringList want;
    };
    const Case cases[] = {
        {"/opt x/bin", {root + "/opt x/share/raktar"}},
        {"/build/src/app", {root + "/build/resources"}},
        {"/build/tests/app/x", {root + "/build/resources"}},
        {"/build", {root + "/build/resources"}},
        {"/plain/bin", {}},
        {"/far/a/b/c/d/e", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeDir);
        EXPECT_EQ(ResourceDirsFor(root + c.exeDir), c.want);
    }
}

TEST(Resources, BesideTheDataFirstThenEachInstalledDirectoryInTurn) {
    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QString data = root + "/adat", share = root + "/share raktar", build = root + "/build/resources";
    for (const QString& d : {data, share, build}) ASSERT_TRUE(QDir().mkpath(d));
    Touch(data + "/logo.png");
    Touch(share + "/logo.png");
    Touch(share + "/wav/udv.wav");
    Touch(build + "/wav/udv.wav");
    Touch(build + "/help/help.html");
    Touch(data + "/wav/sajat.wav");

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data));
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(before);
        SetInstalledResourceDirs(QStringList{});
    });
    SetInstalledResourceDirs(QStringList{share, build});

    struct Case {
        QString name, path, installed;
    };
    const Case cases[] = {
        // The business's own copy beats the installed one.
        {"logo.png", "./logo.png", share + "/logo.png"},
        {"wav/sajat.wav", "./wav/sajat.wav", ""},
        // Installed: the share directory before the build tree.
        {"wav/udv.wav", share + "/wav/udv.wav", share + "/wav/udv.wav"},
        {"help/help.html", build + "/help/help.html", build + "/help/help.html"},
        // Nowhere: where the business would put it.
        {"kekhatter.png", "./kekhatter.png", ""},
        // An absolute name is not looked up.
        {root + "/mashol/logo.png", root + "/mashol/logo.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ResourcePath(c.name).toStdString(), c.path.toStdString());
        if (!QDir::isAbsolutePath(c.name)) {
            EXPECT_EQ(InstalledResource(c.name).toStdString(), c.installed.toStdString());
        }
    }
}

}  // namespace
}  // namespace platform::testing
