// raktar-db: the administrator's command-line tool for table, memo and index
// files. Each subcommand prints JSON on stdout, exits 0 on success, and on
// failure prints one line on stderr and exits non-zero.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace tools {

// A failure to report on stderr (exit status 2 unless given).
struct ToolError : std::runtime_error {
    explicit ToolError(const std::string& what, int status = 2) : std::runtime_error(what), status(status) {}
    int status;
};

using Args = std::vector<std::string>;

// Throws ToolError with the engine's error when its last operation failed.
void check(engine::Engine& e);
// Opens a table in a fresh workarea (shared unless exclusive) with its
// production index when it has one (and withIndex is set), or throws.
void openTable(engine::Engine& e, const std::string& file, bool exclusive = false, bool readOnly = false,
               bool withIndex = true);
// Takes the option out of args; tells whether it was there.
bool takeOption(Args& args, const std::string& option);

// Record <-> JSON, in the value forms of dump and append.
nlohmann::ordered_json recordToJson(engine::Engine& e);
// Puts the fields named in obj into the current field-value buffer.
void jsonToRecord(engine::Engine& e, const nlohmann::json& obj);

int cmdCreate(engine::Engine& e, const Args& args);
int cmdInfo(engine::Engine& e, const Args& args);
int cmdDump(engine::Engine& e, const Args& args);
int cmdAppend(engine::Engine& e, const Args& args);
int cmdUpdate(engine::Engine& e, const Args& args);
int cmdDeleteRecall(engine::Engine& e, const Args& args, bool deleted);
int cmdPack(engine::Engine& e, const Args& args);
int cmdZap(engine::Engine& e, const Args& args);
int cmdIndex(engine::Engine& e, const Args& args);
int cmdSeek(engine::Engine& e, const Args& args);
int cmdReindex(engine::Engine& e, const Args& args);
int cmdCheck(engine::Engine& e, const Args& args);
int cmdEval(engine::Engine& e, const Args& args);
int cmdInit(engine::Engine& e, const Args& args);
// What init does: creates dir when missing, then every missing table of the
// central directory (central) and of a workstation's local one (local).
struct InitResult {
    nlohmann::ordered_json created = nlohmann::ordered_json::array();
    nlohmann::ordered_json skipped = nlohmann::ordered_json::array();
};
InitResult initDatabase(engine::Engine& e, std::string dir, bool central, bool local);
// True when dir is missing or holds none of the catalogue's table files.
bool noDatabaseIn(const std::string& dir);
int cmdUpgrade(engine::Engine& e, const Args& args);
int cmdNavExport(engine::Engine& e, const Args& args);
// Built with the program's layers only (RAKTAR_DB_DEMO).
int cmdDemo(const Args& args);
int cmdNavSend(engine::Engine& e, const Args& args);

// The tags of the open index as JSON (an empty list without an index).
nlohmann::ordered_json tagsToJson(engine::Engine& e);
// Tag number of a tag name in the open index (0 when there is none).
int tagNumber(engine::Engine& e, const std::string& name);

}  // namespace tools
