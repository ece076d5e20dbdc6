/*
 * Builds paths and shell fragments for the backup scripts relative to a settable working
 * directory, with the run-time settings and today's date injectable. Path is the base of the other
 * paths. Script, InWorkDir and DataDirArgument give the pieces a caller joins into one command
 * line.
 */
#include "app/backup_places.h"

#include "app/CmdExecThread.h"
#include "data/runtime.h"
#include "platform/resources.h"

#include <QDir>
#include <QFileInfo>

namespace app {

const data::TRuntime& TBackupPlaces::Runtime() const {
    return runtime ? *runtime : data::TRuntime::instance();
}

QDate TBackupPlaces::Today() const { return today ? today() : QDate::currentDate(); }

QString TBackupPlaces::Path(const QString& relative) const {
    return (workDir.isEmpty() ? QStringLiteral(".") : workDir) + QLatin1Char('/') + relative;
}

void TBackupPlaces::MakeBackupDir() const { QDir().mkpath(Path(QStringLiteral("mentes"))); }

QString TBackupPlaces::Script(const QString& name) const {
    // The "./" form is returned both when the local copy exists and when no installed copy is
    // found either.
    const QString here = QStringLiteral("./") + name;
    if (QFileInfo::exists(Path(name))) return here;
    const QString installed = platform::InstalledResource(name);
    return installed.isEmpty() ? here : ShellWord(installed);
}

QString TBackupPlaces::InWorkDir(const QString& command) const {
    if (workDir.isEmpty()) return command;
    return "cd " + ShellQuote(workDir) + " && " + command;
}

QString TBackupPlaces::DataDirArgument() const {
    const QString data = QDir(Runtime().netUtvona).absolutePath();
    const QString work = QDir(workDir.isEmpty() ? QStringLiteral(".") : workDir).absolutePath();
    const QString dataReal = QDir(data).canonicalPath(), workReal = QDir(work).canonicalPath();
    // canonicalPath resolves links but is empty for a missing directory; in that case the cleaned
    // absolute paths are compared instead.
    const bool same = !dataReal.isEmpty() ? dataReal == workReal : QDir::cleanPath(data) == QDir::cleanPath(work);
    if (same) return {};
    return " " + ShellQuote(QDir::cleanPath(data) + "/");
}

QString BackupName(QChar prefix, const QDate& date) {
    const QString text = date.toString(QStringLiteral("yyyy.MM.dd"));
    // "yyyy.MM.dd" puts the two-digit year at offset 2, the month at 5 and the day at 8, so prefix
    // 'm' and such a date give "m" followed by yymmdd.
    return prefix + text.mid(2, 2) + text.mid(5, 2) + text.mid(8, 2);
}

bool IsPlainBackupName(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass. Accented letters, dots, slashes and blanks fail, so
        // the name needs no shell quoting.
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))) return false;
    }
    return true;
}

}  // namespace app
