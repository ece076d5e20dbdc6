// What remains to do once the main window has closed: in single-workstation
// mode nobody else uses the data directory, so the tables are closed and
// the index semaphore files (name.@s@) removed. The removal works on the
// directory itself, without a shell, so a directory name can never become
// part of a command.
#pragma once

#include <QString>

namespace data {
struct TRuntime;
class Tadat;
}

namespace app {

// Removes the files of the directory whose names end in ".@s@" (case
// matters; hidden files, subdirectories and every other file stay).
// Answers the number removed.
int SzemaforokTorlese(const QString& konyvtar);

// Destroys the data module (closing its tables) and closes every table
// still open; in single-workstation mode then removes the semaphore files
// of the central directory.
void Befejezes(data::TRuntime& rt, data::Tadat* adat);

}  // namespace app
