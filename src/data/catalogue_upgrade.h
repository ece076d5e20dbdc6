// Bringing a data directory of an older layout up to the catalogue's.
//
// Newer versions of the program only ever append fields to the end of a
// table (and add new tables), so an older table file is upgraded by
// rewriting it with the missing fields appended, blank in every record:
// each record keeps its bytes, its number and its deleted flag, the memo
// file and the production index stay as they are (no key expression refers
// to an appended field). The new file is written beside the old one and
// renamed over it while the old one is held open exclusively, so nobody
// else uses the table meanwhile and a crash leaves either file whole.
//
// Before the first change the table, memo and index files of the directory
// are packed into the backup archive mentes/NAME.tar.gz, the place and form
// of the program's own backups (NAME is "F" and the date as yymmdd, with a
// letter added when that name is taken); nothing is changed when the backup
// fails. A missing VAT code register is created and filled last.
#pragma once

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "engine/engine.h"
#include "engine/status.h"

namespace data {

// The declared fields the table file at path lacks, in declaration order.
// Fails when the file cannot be read or is not a dBASE III-style table.
engine::Status missingFields(const std::string& path, const TableDecl& t, std::vector<FieldDecl>& missing);

// The existing tables of dir (central and/or local ones) that lack fields.
std::vector<std::string> outdatedTables(const std::string& dir, bool central, bool local);

// Appends the missing fields of t to the table at path (see above). A table
// with nothing missing is left untouched.
engine::Status appendMissingFields(engine::Engine& e, const std::string& path, const TableDecl& t);

// Packs the .dbf, .dbt and .mdx files of dir (any letter case) into archive
// with tar; the archive appears under its name only when complete.
engine::Status backupTables(const std::string& dir, const std::string& archive);

struct UpgradeReport {
    std::string backup;                 // the archive written, "" when nothing needed one
    std::vector<std::string> upgraded;  // tables that gained fields
    bool codesCreated = false;          // afakod.dbf was created and filled
    std::string error;                  // empty on success
    bool ok() const { return error.empty(); }
};

// Upgrades the tables of dir (ending in "/"), backing them up first into
// backupDir ("" or ending in "/") + "mentes/". Stops at the first failure:
// the tables done so far keep their new layout, the others their old one,
// and the backup holds them all as they were.
UpgradeReport upgradeDirectory(engine::Engine& e, const std::string& dir, bool central, bool local,
                               const std::string& backupDir);

}  // namespace data
