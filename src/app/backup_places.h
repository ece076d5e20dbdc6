// Where backups are made and how the backup and restore scripts are called.
//
// Archives are "mentes/" + name + ".tar.gz" under the working directory.
// The scripts mentes.sh and vissza.sh are found as the program's other
// resources (platform/resources.h): beside the data in the working
// directory ("./mentes.sh"), else the installed copies. A name is a prefix
// letter and the date as yymmdd ("m061231" from the backup window, "A061231"
// from the quick backup).
//
// The scripts pack and unpack the data directory given as their second
// argument, or the working directory without one (see the scripts' own
// headers). The program passes the central directory only when it is not
// the working directory, so in the usual single-workstation set-up the
// command lines are exactly "./mentes.sh NAME" and "./vissza.sh 'NAME'".
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace data {
struct TRuntime;
}

namespace app {

struct TBackupPlaces {
    // The working directory (scripts and mentes/). Empty: the process's own,
    // which is what the program uses; tests give a scratch folder.
    QString workDir;
    // Mount directories of floppy drives A and B; a drive is offered only
    // when its directory exists.
    QString floppyA = QStringLiteral("/mnt/floppy/");
    QString floppyB = QStringLiteral("/mnt/floppy1/");
    // Today; empty: the system date.
    std::function<QDate()> today;
    // Data directory, variant and owner; null: the program's run-time
    // settings.
    const data::TRuntime* runtime = nullptr;

    const data::TRuntime& Runtime() const;
    QDate Today() const;
    // relative under the working directory ("./mentes/" for the program).
    QString Path(const QString& relative) const;
    QString ArchivePath(const QString& name) const { return Path("mentes/" + name + ".tar.gz"); }
    // Creates mentes/ when missing; a failure is left to the script to meet.
    void MakeBackupDir() const;
    // A script as it goes into a command line run in the working directory:
    // "./NAME" when the working directory holds it, else the installed copy
    // (one shell word), else "./NAME".
    QString Script(const QString& name) const;
    // A script command line run in the working directory: as given for the
    // program, behind "cd DIR && " when a working directory was set.
    QString InWorkDir(const QString& command) const;
    // " 'DIR/'" (quoted) when the central data directory is not the working
    // directory, else empty.
    QString DataDirArgument() const;
};

// Prefix + the date's "yyyy.mm.dd" characters 3-4, 6-7 and 9-10.
QString BackupName(QChar prefix, const QDate& date);
// Letters a-z, A-Z and digits only, at least one: the only names that go
// into a command line or an archive path.
bool IsPlainBackupName(const QString& name);

}  // namespace app
