// raktar-db reindex: rebuilding the production index, also when it is
// missing, damaged or belongs to another table.
#include <iostream>

#include "data/catalogue.h"
#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/mdx_file.h"
#include "engine/mdx_index.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

// The tag definitions an index file still holds, whatever its tree looks
// like; complete is false when a tag slot could not be read.
std::vector<engine::TagSpec> readableTags(engine::Engine& e, const std::string& path, bool& complete) {
    std::vector<engine::TagSpec> tags;
    complete = false;
    engine::mdx::MdxFile file;
    if (!file.open(path, true)) return tags;
    // Definitions written for another table are taken only when nothing
    // better is known.
    complete = engine::UpperStr(file.tableName()) == engine::tableNameOf(path) || file.tableName().empty();
    for (const engine::mdx::TagSlot& slot : file.tagSlots()) {
        engine::mdx::Anchor a;
        bool readable = file.readAnchor(slot.headerBlock, a).ok() && a.decode() && !slot.name.empty() &&
                        e.Validate(a.keyExpr, true) == 0 && (a.forExpr.empty() || e.Validate(a.forExpr, false) == 0);
        if (!readable) {
            complete = false;
            continue;
        }
        tags.push_back({slot.name, a.keyExpr, a.forExpr, a.descending(), a.unique});
    }
    return tags;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int cmdReindex(engine::Engine& e, const Args& given) {
    Args args = given;
    const bool fromCatalogue = takeOption(args, "--from-catalogue");
    if (args.size() != 1) throw ToolError("usage: raktar-db reindex FILE [--from-catalogue]");
    // The table is opened without its index: that is what may be broken.
    openTable(e, args[0], true, false, false);
    const std::string table = e.cur().fileName;
    const std::string indexFile = engine::companionFile(table, ".mdx");
    const data::TableDecl* declared = data::findTable(baseName(table));

    std::vector<engine::TagSpec> tags;
    std::string source;
    bool complete = false;
    if (!fromCatalogue && engine::FileExist(indexFile)) {
        tags = readableTags(e, indexFile, complete);
        source = "index";
    }
    if (fromCatalogue || tags.empty() || !complete) {
        if (declared && !declared->tags.empty()) {
            tags = data::tagSpecs(*declared);
            source = "catalogue";
        } else if (fromCatalogue) {
            throw ToolError("the catalogue declares no index for " + baseName(table));
        } else if (tags.empty()) {
            throw ToolError("no tag definitions can be read for " + table +
                            " (the index is missing or unreadable and the catalogue does not know the table);"
                            " build it with raktar-db index");
        } else {
            std::cerr << "raktar-db: some tags of " << indexFile << " could not be read and are left out\n";
        }
    }
    if (tags.empty()) {
        // An index without tags stays one, rebuilt.
        if (!engine::FileExist(indexFile)) throw ToolError(table + " has no production index");
    }
    e.MakeIndex(tags);
    check(e);
    e.setProductionIndexFlag(true);
    e.USE("");
    check(e);
    nlohmann::ordered_json out;
    out["from"] = source.empty() ? "index" : source;
    out["tags"] = nlohmann::ordered_json::array();
    for (const engine::TagSpec& t : tags) out["tags"].push_back(engine::latin2ToUtf8(t.name));
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace tools
