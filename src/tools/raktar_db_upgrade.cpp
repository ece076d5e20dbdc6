// raktar-db upgrade: an older data directory brought up to this version's
// table layouts.
#include <filesystem>
#include <iostream>

#include "data/catalogue_upgrade.h"
#include "tools/raktar_db.h"

namespace tools {

// Takes exactly one argument, which must be an existing directory and not an option. If the
// upgrade fails, the error message carries the path of any backup already made, so it can be
// found.
int cmdUpgrade(engine::Engine& e, const Args& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) throw ToolError("usage: raktar-db upgrade DIR");
    std::string dir = args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw ToolError("not a directory: " + dir);
    if (dir.back() != '/') dir += '/';
    const data::UpgradeReport r = data::upgradeDirectory(e, dir, true, true, dir);
    if (!r.ok()) {
        std::string what = r.error;
        if (!r.backup.empty()) what += " (the backup made before is " + r.backup + ")";
        throw ToolError(what);
    }
    nlohmann::ordered_json out;
    // JSON null, not "", when no backup was made. `created` lists afakod.dbf only when the upgrade
    // created the codes.
    out["backup"] = r.backup.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(r.backup);
    out["upgraded"] = r.upgraded;
    out["created"] = r.codesCreated ? nlohmann::ordered_json::array({"afakod.dbf"}) : nlohmann::ordered_json::array();
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace tools
