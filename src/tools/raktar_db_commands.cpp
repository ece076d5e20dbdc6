// The table subcommands of raktar-db.
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>

#include "engine/file_io.h"
#include "engine/latin2.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

// Checks only a minimum count; extra arguments are left to each command.
void need(const Args& args, size_t n, const char* usage) {
    if (args.size() < n) throw ToolError(std::string("usage: raktar-db ") + usage);
}

// Accepts only a whole decimal number of 1 or more with nothing after it. "12" passes, while "",
// "0", "12x" and " " fail.
uint32_t recordNumber(const std::string& text) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v == 0 || v > 0xFFFFFFFFul) throw ToolError("not a record number: " + text);
    return static_cast<uint32_t>(v);
}

// Splits on commas. NAME and a one-character TYPE are required, and LEN and DEC default to 0.
// "NEV,C,30" gives name NEV, type C, length 30 and decimals 0, while "AR,N,12,2,X" has five parts
// and fails.
engine::FieldSpec parseFieldSpec(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
    if (parts.size() < 2 || parts.size() > 4 || parts[1].size() != 1)
        throw ToolError("field definition must be NAME,TYPE,LEN,DEC: " + text);
    engine::FieldSpec f;
    f.name = parts[0];
    for (unsigned char c : f.name)
        if (c >= 0x80 || !(std::isalnum(c) || c == '_'))
            throw ToolError("field names are ASCII letters, digits and _ only: " + f.name);
    f.type = parts[1][0];
    try {
        f.length = parts.size() > 2 ? std::stoi(parts[2]) : 0;
        f.decimals = parts.size() > 3 ? std::stoi(parts[3]) : 0;
    } catch (const std::exception&) {
        throw ToolError("field definition must be NAME,TYPE,LEN,DEC: " + text);
    }
    return f;
}

// A number past RecCount fails with status 1, which tells a missing record apart from a usage
// error (2); recordNumber has already excluded 0.
void goTo(engine::Engine& e, uint32_t k) {
    if (k > e.RecCount()) throw ToolError("no record " + std::to_string(k) + " in " + e.cur().fileName, 1);
    e.Go(k);
    check(e);
}

}  // namespace

// --memo-version is read as hexadecimal, so only 83, 8B and F5 are accepted, and it may stand
// anywhere after FILE. A trailing --memo-version with no value is parsed as a field definition and
// fails as one.
int cmdCreate(engine::Engine& e, const Args& args) {
    need(args, 2, "create FILE NAME,TYPE,LEN,DEC ...");
    std::vector<engine::FieldSpec> fields;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--memo-version" && i + 1 < args.size()) {
            unsigned long v = std::strtoul(args[++i].c_str(), nullptr, 16);
            if (v != 0x83 && v != 0x8B && v != 0xF5) throw ToolError("memo version must be 83, 8B or F5");
            e.settings.memoVersion = static_cast<uint8_t>(v);
            continue;
        }
        fields.push_back(parseFieldSpec(args[i]));
    }
    e.CreateDbf(args[0], fields);
    check(e);
    return 0;
}

// Opens the table shared and read-only. Without --no-index, a damaged index stops info with
// openTable's hint. version is printed as two hex digits, such as 0x8B, and memo_file and
// block_size are null when no memo is open.
int cmdInfo(engine::Engine& e, const Args& given) {
    Args args = given;
    const bool noIndex = takeOption(args, "--no-index");
    need(args, 1, "info FILE [--no-index]");
    openTable(e, args[0], false, true, !noIndex);
    engine::Workarea& wa = e.cur();
    nlohmann::ordered_json out;
    char version[8];
    std::snprintf(version, sizeof version, "0x%02X", wa.version);
    out["file"] = wa.fileName;
    out["version"] = version;
    out["records"] = wa.recCount;
    out["header_length"] = wa.headerLength;
    out["record_length"] = wa.recordLength;
    out["last_update"] = wa.lastUpdate;
    out["fields"] = nlohmann::ordered_json::array();
    for (const engine::FieldDef& f : wa.fields)
        out["fields"].push_back({{"name", engine::latin2ToUtf8(f.name)},
                                 {"type", std::string(1, f.type)},
                                 {"length", f.length},
                                 {"decimals", f.decimals},
                                 {"offset", f.offset}});
    out["memo_file"] = wa.memo.open() ? nlohmann::ordered_json(wa.memo.fileName) : nlohmann::ordered_json(nullptr);
    out["block_size"] = wa.memo.open() ? nlohmann::ordered_json(wa.memo.blockSize) : nlohmann::ordered_json(nullptr);
    out["production_index"] = e.productionIndexFlag();
    out["tags"] = tagsToJson(e);
    std::cout << out.dump() << "\n";
    return 0;
}

namespace {

struct DumpOptions {
    bool onlyDeleted = false, hideDeleted = false;
    std::string order, filter, whileCond;
};

// Starts at 1 to skip FILE. Every word must be a known option, and an option that needs a value
// but stands last is reported as unknown. --filter and --while are converted to Latin-2 here,
// while --order is converted later by tagNumber.
DumpOptions dumpOptions(const Args& args) {
    DumpOptions o;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--deleted") o.onlyDeleted = true;
        else if (a == "--hide-deleted") o.hideDeleted = true;
        else if (a == "--order" && hasValue) o.order = args[++i];
        else if (a == "--filter" && hasValue) o.filter = engine::utf8ToLatin2(args[++i]);
        else if (a == "--while" && hasValue) o.whileCond = engine::utf8ToLatin2(args[++i]);
        else throw ToolError("unknown option: " + a);
    }
    return o;
}

}  // namespace

int cmdDump(engine::Engine& e, const Args& given) {
    Args args = given;
    const bool noIndex = takeOption(args, "--no-index");
    need(args, 1, "dump FILE [--deleted] [--no-index] [--order TAG] [--filter EXPR] [--while EXPR] [--hide-deleted]");
    DumpOptions o = dumpOptions(args);
    openTable(e, args[0], false, true, !noIndex);
    // Any of --order, --filter, --while or --hide-deleted switches to the engine's cursor walk.
    // --deleted alone keeps the plain loop, which tests the deletion mark '*' in the record's
    // first byte.
    const bool cursor = !o.order.empty() || !o.filter.empty() || !o.whileCond.empty() || o.hideDeleted;
    if (!cursor) {
        // Physical order, every record.
        uint32_t count = e.RecCount();
        for (uint32_t k = 1; k <= count; ++k) {
            e.Go(k);
            check(e);
            if (o.onlyDeleted && e.cur().raw[0] != '*') continue;
            std::cout << recordToJson(e).dump() << "\n";
        }
        return 0;
    }
    if (!o.order.empty()) {
        int n = tagNumber(e, o.order);
        if (n == 0) throw ToolError("no tag " + o.order + " in the index of " + e.cur().fileName);
        e.Set_Order_To(n);
        check(e);
    }
    // Filter and ignore-deleted are always set, even when empty or false, before the walk starts.
    e.SetIgnoreDel(o.hideDeleted);
    e.Set_Filter_To(o.filter);
    check(e);
    engine::ExprPtr whileExpr;
    // The condition is compiled by AssignExpr for the first-record test below and is also handed
    // to Set_While_To.
    if (!o.whileCond.empty()) {
        whileExpr = e.AssignExpr(o.whileCond);
        check(e);
        e.Set_While_To(o.whileCond);
        check(e);
    }
    e.GoTop();
    check(e);
    // The first record reached by GoTop is tested against the while condition; false ends the dump
    // with no output and status 0.
    if (whileExpr && !e.dEOF() && !e.Evaluate(*whileExpr).logical) return 0;
    // check at the start of each turn catches a SKIP failure before that record is printed; the
    // final check covers the last SKIP.
    for (; !e.dEOF(); e.SKIP(1)) {
        check(e);
        if (o.onlyDeleted && e.cur().raw[0] != '*') continue;
        std::cout << recordToJson(e).dump() << "\n";
    }
    check(e);
    return 0;
}

// Each line is one record, written as soon as it is read: when line K fails,
// the records of the lines before it stay written and the message says so.
int cmdAppend(engine::Engine& e, const Args& args) {
    // Blank lines are counted in the numbering but skipped. Each record takes and releases the
    // table lock on its own.
    need(args, 1, "append FILE");
    openTable(e, args[0]);
    std::string line;
    int lineNo = 0, written = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (engine::TrimStr(line).empty()) continue;
        try {
            nlohmann::json obj;
            try {
                obj = nlohmann::json::parse(line);
            } catch (const nlohmann::json::parse_error& ex) {
                throw ToolError(ex.what());
            }
            // The buffer is cleared first, so fields the object does not name do not keep the
            // previous line's values.
            e.ClearRecord();
            jsonToRecord(e, obj);
            // A lock held elsewhere gives status 3. The catch below rewrites this and every other
            // failure to name the line and the number of records already appended, and keeps the
            // original status.
            if (!e.ALock()) throw ToolError("the table is locked by another user: " + e.cur().fileName, 3);
            bool ok = e.Append();
            bool released = e.Unlock();
            // Unlock runs even after a failed Append. An engine error is reported through check;
            // otherwise a generic message is used.
            if (!ok || !released || e.errorCode() != 0) {
                if (e.errorCode() == 0) throw ToolError("the record was not written to " + e.cur().fileName);
                check(e);
            }
            ++written;
        } catch (const ToolError& err) {
            throw ToolError("line " + std::to_string(lineNo) + ": " + err.what() + " (" +
                                (written == 0 ? std::string("nothing was appended")
                                              : "the " + std::to_string(written) +
                                                    " record(s) of the lines before it were appended") +
                                ")",
                            err.status);
        }
    }
    return 0;
}

namespace {

// Runs a write on the locked current record; the lock is released in any
// case, and a failure of the write or of the release is reported.
void lockedWrite(engine::Engine& e, const std::string& recno, const std::function<bool()>& write) {
    if (!e.RLock()) throw ToolError("record " + recno + " is locked by another user", 3);
    bool ok = write();
    bool released = e.Unlock();
    // The engine's own error takes precedence over the generic message below.
    if (e.errorCode() != 0) check(e);
    if (!ok || !released) throw ToolError("record " + recno + " of " + e.cur().fileName + " was not written");
}

}  // namespace

// The record is positioned before stdin is read, so a bad record number fails without reading
// input. Only the fields named in the object change.
int cmdUpdate(engine::Engine& e, const Args& args) {
    need(args, 2, "update FILE RECNO");
    openTable(e, args[0]);
    goTo(e, recordNumber(args[1]));
    nlohmann::json obj;
    try {
        obj = nlohmann::json::parse(std::cin);
    } catch (const nlohmann::json::parse_error& ex) {
        throw ToolError(std::string("stdin: ") + ex.what());
    }
    jsonToRecord(e, obj);
    lockedWrite(e, args[1], [&] { return e.Replace(); });
    return 0;
}

// deleted picks DeleteRec or RecallRec, run under the same lock-write-release sequence as update.
int cmdDeleteRecall(engine::Engine& e, const Args& args, bool deleted) {
    need(args, 2, deleted ? "delete FILE RECNO" : "recall FILE RECNO");
    openTable(e, args[0]);
    goTo(e, recordNumber(args[1]));
    lockedWrite(e, args[1], [&] { return deleted ? e.DeleteRec() : e.RecallRec(); });
    return 0;
}

// Pack and zap open the table exclusive, unlike the record writes, which open it shared and lock
// as they go.
int cmdPack(engine::Engine& e, const Args& args) {
    need(args, 1, "pack FILE");
    openTable(e, args[0], true);
    e.Pack();
    check(e);
    return 0;
}

int cmdZap(engine::Engine& e, const Args& args) {
    need(args, 1, "zap FILE");
    openTable(e, args[0], true);
    e.Zap();
    check(e);
    return 0;
}

}  // namespace tools
