// Where the program finds its pictures, sounds (wav/), help page
// (help/help.html) and backup scripts.
//
// In this order:
//   1. beside the data directory: the working directory, which the program
//      makes its data directory at start, so a business can replace a
//      picture or a sound with its own;
//   2. the installed share directory, found relative to the executable
//      (<exe dir>/../share/raktar for the usual layout), so a relocated
//      installation works;
//   3. the build tree's resources/: the nearest directory above the
//      executable that holds CMakeCache.txt and a resources/ folder.
// The binary holds no absolute path of the machine it was built on.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The directories searched after the working directory, for an executable
// in exeDir: the installed share directory and the build tree's resources/,
// each only when it exists.
QStringList ResourceDirsFor(const QString& exeDir);

// The same for the running program (cached after the first call), unless
// SetInstalledResourceDirs replaced them.
QStringList InstalledResourceDirs();

// Replaces the searched directories (tests); nullopt goes back to the
// program's own.
void SetInstalledResourceDirs(std::optional<QStringList> dirs);

// An absolute name is returned as it is. A relative one is "./" + name when
// the working directory holds it, else the absolute path in the first
// installed directory that holds it, else "./" + name (where a business
// would put it).
QString ResourcePath(const QString& name);

// The absolute path of name in the first installed directory that holds
// it; empty when none does. For callers that look beside a data directory
// other than the working one themselves.
QString InstalledResource(const QString& name);

}  // namespace platform
