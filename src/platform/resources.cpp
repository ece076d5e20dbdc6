/*
 * Finds resource files by searching three places: the working directory, then a share directory
 * computed relative to the executable, then a build tree's resources folder found by walking
 * upward. ResourcePath is the entry point. It calls InstalledResource, which walks the list from
 * InstalledResourceDirs. That list is either a test override held in a function-local static or a
 * list computed once from the application directory.
 */
#include "platform/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The installed share directory relative to the directory of the
// executables, worked out by the build from the install layout.
#ifndef RAKTAR_SHARE_FROM_BIN
#define RAKTAR_SHARE_FROM_BIN "../share/raktar"
#endif

namespace platform {
namespace {

// How far above the executable a build tree's top may be
// (build/tests/app/test_app is three levels down).
constexpr int kBuildTreeDepth = 4;

// A function-local static, so the override exists before its first use. An empty optional means
// the program's own directories apply.
std::optional<QStringList>& Override() {
    static std::optional<QStringList> dirs;
    return dirs;
}

QString BuildTreeResources(const QString& exeDir) {
    QDir dir(exeDir);
    // Checks exeDir itself and up to four parents. cdUp fails at the filesystem root, which ends
    // the walk early.
    for (int level = 0; level <= kBuildTreeDepth; ++level) {
        if (dir.exists(QStringLiteral("CMakeCache.txt")) && QFileInfo(dir.filePath(QStringLiteral("resources"))).isDir())
            return QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("resources")));
        if (!dir.cdUp()) break;
    }
    return {};
}

}  // namespace

QStringList ResourceDirsFor(const QString& exeDir) {
    QStringList dirs;
    const QString share = QDir::cleanPath(QDir(exeDir).absoluteFilePath(QStringLiteral(RAKTAR_SHARE_FROM_BIN)));
    if (QFileInfo(share).isDir()) dirs << share;
    const QString build = BuildTreeResources(exeDir);
    // The contains check keeps the same folder from being listed twice when the share path
    // resolves to the build tree's resources.
    if (!build.isEmpty() && !dirs.contains(build)) dirs << build;
    return dirs;
}

QStringList InstalledResourceDirs() {
    if (Override()) return *Override();
    // Computed once per process. A later override still takes effect because it is checked first.
    static const QStringList own = ResourceDirsFor(QCoreApplication::applicationDirPath());
    return own;
}

void SetInstalledResourceDirs(std::optional<QStringList> dirs) { Override() = std::move(dirs); }

QString InstalledResource(const QString& name) {
    for (const QString& dir : InstalledResourceDirs()) {
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

QString ResourcePath(const QString& name) {
    if (QFileInfo(name).isAbsolute()) return name;
    const QString here = QStringLiteral("./") + name;
    if (QFileInfo::exists(here)) return here;
    const QString installed = InstalledResource(name);
    return installed.isEmpty() ? here : installed;
}

}  // namespace platform
