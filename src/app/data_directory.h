// Which directory the program keeps its tables in, for a user who starts it
// from a terminal in the data directory (as always) and for one who starts
// it from the desktop menu (the working directory is then the home folder).
//
// In this order:
//   1. the directory named on the command line (--data-dir);
//   2. the working directory, when it already holds the tables (system.dbf);
//   3. $XDG_DATA_HOME/raktar, or ~/.local/share/raktar when XDG_DATA_HOME
//      is unset, empty or not absolute (a relative one is to be ignored).
//   With neither XDG_DATA_HOME nor HOME: the working directory.
// A chosen directory that does not exist is created (mode 0700: business
// data of one user). The program then works in it: it becomes the working
// directory, so "./" of the tables, the backups (mentes/) and the resources
// beside the data all mean this directory.
#pragma once

#include <QString>

namespace app {

struct TDataDirInputs {
    QString explicitDir;  // --data-dir, empty without it
    QString workDir;      // the working directory at start
    QString xdgDataHome;  // $XDG_DATA_HOME
    QString home;         // $HOME
};

// The inputs of this process.
TDataDirInputs ProcessDataDirInputs(const QString& explicitDir);

// The directory chosen (an absolute, clean path); nothing is created.
QString ChooseDataDir(const TDataDirInputs& in);

// Creates the directory when missing and makes it the working directory.
// Empty on success, else the message that says what failed.
QString EnterDataDir(const QString& dir);

}  // namespace app
