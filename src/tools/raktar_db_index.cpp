// The index, check and expression subcommands of raktar-db.
#include <cmath>
#include <iostream>

#include "engine/dbf_format.h"
#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine/memo_file.h"
#include "engine/file_io.h"
#include "engine/record_codec.h"
#include "tools/raktar_db.h"

namespace tools {

// Lists the specs of the open index in order, with names and expressions converted from Latin-2 to
// UTF-8.
nlohmann::ordered_json tagsToJson(engine::Engine& e) {
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    engine::MdxIndex* index = e.mdxIndex();
    if (!index) return tags;
    for (const engine::TagSpec& t : index->specs())
        tags.push_back({{"name", engine::latin2ToUtf8(t.name)},
                        {"key", engine::latin2ToUtf8(t.key)},
                        {"for", engine::latin2ToUtf8(t.forExpr)},
                        {"descending", t.descending},
                        {"unique", t.unique}});
    return tags;
}

// The name is converted to Latin-2 and uppercased, then compared with each tag slot's name. The
// result is the 1-based position, so the third tag gives 3; 0 means no match.
int tagNumber(engine::Engine& e, const std::string& name) {
    engine::MdxIndex* index = e.mdxIndex();
    if (!index) return 0;
    std::string want = engine::UpperStr(engine::utf8ToLatin2(name));
    for (size_t i = 0; i < index->tags.size(); ++i)
        if (index->tags[i].slot.name == want) return static_cast<int>(i + 1);
    return 0;
}

namespace {

// Accepts T, F, .T. or .F. in any case, with surrounding spaces.
bool flag(const std::string& text, const std::string& given) {
    std::string t = engine::UpperStr(engine::TrimStr(text));
    if (t == "T" || t == ".T.") return true;
    if (t == "F" || t == ".F.") return false;
    throw ToolError("descending and unique flags must be T or F: " + given);
}

// NAME,DESC,UNIQUE,KEY[,FOR]: the key may hold commas itself, so the FOR part
// is split off only where both halves are valid expressions.
engine::TagSpec parseTag(engine::Engine& e, const std::string& given) {
    std::string text = engine::utf8ToLatin2(given);
    size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1),
           c = b == std::string::npos ? b : text.find(',', b + 1);
    if (c == std::string::npos) throw ToolError("tag must be NAME,DESC,UNIQUE,KEY[,FOR]: " + given);
    engine::TagSpec t;
    t.name = engine::TrimStr(text.substr(0, a));
    t.descending = flag(text.substr(a + 1, b - a - 1), given);
    t.unique = flag(text.substr(b + 1, c - b - 1), given);
    std::string rest = text.substr(c + 1);
    t.key = rest;
    // When the whole rest validates as a key, it has no FOR part. Otherwise each comma is tried
    // from the left. For the rest "NEV+STR(AR,10),AR>0", if the whole fails, the first comma
    // leaves "NEV+STR(AR", which does not validate, and the second splits it into key
    // "NEV+STR(AR,10)" and FOR "AR>0". If no split works, the whole rest stays the key.
    if (e.Validate(rest, true) != 0) {
        for (size_t i = rest.find(','); i != std::string::npos; i = rest.find(',', i + 1)) {
            if (e.Validate(rest.substr(0, i), true) == 0 && e.Validate(rest.substr(i + 1), false) == 0) {
                t.key = rest.substr(0, i);
                t.forExpr = rest.substr(i + 1);
                break;
            }
        }
    }
    if (t.name.empty()) throw ToolError("tag without a name: " + given);
    return t;
}

// Dates are printed in their stored YYYYMMDD form, and a blank date becomes an empty string.
nlohmann::ordered_json valueToJson(const engine::Value& v) {
    nlohmann::ordered_json out;
    out["type"] = std::string(1, static_cast<char>(v.type));
    switch (v.type) {
        case engine::ValueType::C:
        case engine::ValueType::M: out["value"] = engine::latin2ToUtf8(v.text); break;
        case engine::ValueType::N: out["value"] = v.number; break;
        case engine::ValueType::L: out["value"] = v.logical; break;
        case engine::ValueType::D: {
            std::string d = engine::storedFromDayNumber(v.number);
            out["value"] = d.find_first_not_of(' ') == std::string::npos ? "" : d;
            break;
        }
    }
    return out;
}

}  // namespace

// Opens the table exclusive and parses every tag before building, so a bad tag stops before
// MakeIndex. Setting the production-index flag makes openTable open the index later even without
// testing for the .mdx file.
int cmdIndex(engine::Engine& e, const Args& args) {
    if (args.size() < 2) throw ToolError("usage: raktar-db index FILE NAME,DESC,UNIQUE,KEY[,FOR] ...");
    openTable(e, args[0], true);
    std::vector<engine::TagSpec> tags;
    for (size_t i = 1; i < args.size(); ++i) tags.push_back(parseTag(e, args[i]));
    e.MakeIndex(tags);
    check(e);
    e.setProductionIndexFlag(true);
    e.USE("");
    check(e);
    return 0;
}

// --exact counts only as the fourth argument. A key not found returns 1 with no output.
int cmdSeek(engine::Engine& e, const Args& args) {
    if (args.size() < 3) throw ToolError("usage: raktar-db seek FILE TAG KEY [--exact]");
    bool exact = args.size() > 3 && args[3] == "--exact";
    openTable(e, args[0], false, true);
    int n = tagNumber(e, args[1]);
    if (n == 0) throw ToolError("no tag " + args[1] + " in the index of " + e.cur().fileName);
    e.Set_Order_To(n);
    check(e);
    std::string key = engine::utf8ToLatin2(args[2]);
    bool found = exact ? e.FindExact(key) : e.Find(key);
    check(e);
    if (!found) return 1;
    std::cout << recordToJson(e).dump() << "\n";
    return 0;
}

// Without --recno the expression is evaluated on whatever record openTable leaves current. --recno
// is read with strtoul and must lie between 1 and RecCount.
int cmdEval(engine::Engine& e, const Args& args) {
    if (args.size() < 2) throw ToolError("usage: raktar-db eval FILE EXPR [--recno N]");
    openTable(e, args[0], false, true);
    if (args.size() >= 4 && args[2] == "--recno") {
        unsigned long k = std::strtoul(args[3].c_str(), nullptr, 10);
        if (k == 0 || k > e.RecCount()) throw ToolError("no record " + args[3] + " in " + e.cur().fileName);
        e.Go(static_cast<uint32_t>(k));
        check(e);
    }
    engine::ExprPtr expr = e.AssignExpr(engine::utf8ToLatin2(args[1]));
    check(e);
    engine::Value v = e.Evaluate(*expr);
    check(e);
    std::cout << valueToJson(v).dump() << "\n";
    return 0;
}

}  // namespace tools
