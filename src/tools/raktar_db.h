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
// Opens a table in a fresh workarea (shared), or throws.
void openTable(engine::Engine& e, const std::string& file, bool exclusive = false);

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

}  // namespace tools
