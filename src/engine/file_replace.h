// Replacing a table's files as a whole: the new files are written beside the
// old ones (name + ".new"), forced to the disk, and renamed over them. When
// several files change together (a packed table with its memo and index), a
// journal beside the table lists them before the first rename, and the next
// open of the table finishes the renames a crash interrupted, so that the
// files are always either all old or all new.
#pragma once

#include <string>
#include <vector>

#include "engine/status.h"

namespace engine {

// Where the new version of a file is written before it replaces the file.
std::string replacementOf(const std::string& file);

// Renames replacementOf(f) over f for every file (already synced), with the
// journal of table when there is more than one.
Status replaceFiles(const std::string& table, const std::vector<std::string>& files);

// Finishes the replacement of a table's files that a crash interrupted after
// its journal was written. A no-op (one existence test) otherwise.
Status finishReplacement(const std::string& table);

// Syncs and closes a file written beside the one it replaces.
Status closeReplacement(int fd, const std::string& file);

}  // namespace engine
