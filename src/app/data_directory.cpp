/*
 * Picks and enters the data directory. ProcessDataDirInputs gathers this process's inputs,
 * ChooseDataDir applies the order of precedence with a single existence check, and EnterDataDir
 * creates the result and switches into it.
 */
#include "app/data_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

TDataDirInputs ProcessDataDirInputs(const QString& explicitDir) {
    return {explicitDir, QDir::currentPath(), qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME")};
}

QString ChooseDataDir(const TDataDirInputs& in) {
    const QDir work(in.workDir);
    // A relative --data-dir is taken against the starting directory: "data" started from /home/u
    // gives /home/u/data.
    if (!in.explicitDir.isEmpty()) return QDir::cleanPath(work.absoluteFilePath(in.explicitDir));
    if (QFileInfo::exists(work.filePath(QStringLiteral("system.dbf")))) return QDir::cleanPath(work.absolutePath());
    QString base;
    if (!in.xdgDataHome.isEmpty() && QDir::isAbsolutePath(in.xdgDataHome))
        base = in.xdgDataHome;
    else if (!in.home.isEmpty() && QDir::isAbsolutePath(in.home))
        base = in.home + QStringLiteral("/.local/share");
    else
        return QDir::cleanPath(work.absolutePath());
    return QDir::cleanPath(base + QStringLiteral("/raktar"));
}

QString EnterDataDir(const QString& dir) {
    if (!QFileInfo(dir).isDir()) {
        // The parents are made as usual; the data folder itself is private.
        const QString parent = QFileInfo(dir).absolutePath();
        // The last level is made with mkdir so that only the data folder gets the owner-only mode.
        // mkpath on the parent also succeeds when the parent already exists.
        if (!QDir().mkpath(parent) || !QDir().mkdir(dir))
            return QStringLiteral("Nem hozható létre az adatkönyvtár: %1").arg(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Every later "./" path relies on this change of directory.
    if (!QDir::setCurrent(dir)) return QStringLiteral("Nem érhető el az adatkönyvtár: %1").arg(dir);
    return {};
}

}  // namespace app
