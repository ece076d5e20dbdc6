// raktar-db init: an empty database from the table catalogue.
#include <filesystem>
#include <iostream>

#include "data/catalogue.h"
#include "data/catalogue_afakod.h"
#include "tools/raktar_db.h"

namespace tools {

// Builds the selected tables in DIR. With no option only the central tables are made, `--local`
// adds the local ones and `--only-local` makes just the local ones. A table whose file already
// exists is skipped and never overwritten, and `created` and `skipped` are reported as one JSON
// line.
int cmdInit(engine::Engine& e, const Args& args) {
    const char* usage = "usage: raktar-db init DIR [--local | --only-local]";
    std::string dir;
    bool central = true, local = false;
    for (const std::string& a : args) {
        if (a == "--local")
            local = true;
        else if (a == "--only-local")
            local = true, central = false;
        else if (a.rfind("--", 0) == 0)
            throw ToolError("unknown option: " + a);
        else if (dir.empty())
            dir = a;
        else
            throw ToolError(usage);
    }
    if (dir.empty()) throw ToolError(usage);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw ToolError("not a directory: " + dir);
    if (dir.back() != '/') dir += '/';

    nlohmann::ordered_json created = nlohmann::ordered_json::array(), skipped = nlohmann::ordered_json::array();
    for (const data::TableDecl& t : data::allTables()) {
        // Example: with `--only-local`, central is false and local is true, so a table that is
        // only central fails both tests and is passed over.
        if (!((central && t.central()) || (local && t.local()))) continue;
        const std::string path = dir + t.file;
        if (std::filesystem::exists(path, ec)) {
            skipped.push_back(t.file);
            continue;
        }
        // The VAT code register starts with the codes in use.
        const bool ok = data::createEmptyTable(e, t, path) &&
                        (t.file != "afakod.dbf" || data::AfaKodokFeltoltese(e, path));
        // `check(e)` raises the engine's pending error as a ToolError, which is thrown again here
        // with the table's file name in front.
        if (!ok) {
            try {
                check(e);
            } catch (const ToolError& err) {
                throw ToolError(t.file + ": " + err.what());
            }
        }
        created.push_back(t.file);
    }
    nlohmann::ordered_json out;
    out["created"] = created;
    out["skipped"] = skipped;
    std::cout << out.dump() << "\n";
    // The note goes to stderr, so stdout holds only the JSON line. Skipped tables still give exit
    // code 0.
    if (!skipped.empty()) std::cerr << "raktar-db: " << skipped.size() << " existing table(s) left as they are\n";
    return 0;
}

}  // namespace tools
