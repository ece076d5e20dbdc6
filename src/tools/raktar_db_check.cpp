// raktar-db check: the table, its memos, its index and the files a crash or
// a killed process may leave beside it.
#include <algorithm>
#include <iostream>
#include <map>

#include "engine/dbf_format.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/memo_file.h"
#include "engine/semaphore.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

using Problems = std::vector<std::string>;
// Bounds the record loops of checkMemos and checkDates. The limit is tested once per record, so a
// record already in progress can push the list a few entries past 200.
constexpr size_t kMaxProblems = 200;

// Compares the header's record count (the 32-bit value at byte 4) with held, the count the file
// size gives, then measures the bytes left after the held records. One leftover byte is tolerated:
// a 1000-byte body holding 10 records of 99 bytes leaves 10 stray bytes and is reported, while a
// 991-byte body leaves 1 and is not.
void checkHeader(engine::Workarea& wa, uint64_t held, Problems& problems) {
    const uint32_t headerCount = engine::dbf::getU32(wa.header + 4);
    if (held != headerCount)
        problems.push_back("header: " + std::to_string(headerCount) + " records, the file holds " + std::to_string(held));
    int64_t size = engine::fileIo().size(wa.fd);
    // A file no longer than its header, or a negative size, counts as an empty body.
    uint64_t body = size > wa.headerLength ? static_cast<uint64_t>(size) - wa.headerLength : 0;
    uint64_t rest = body - held * wa.recordLength;
    if (rest > 1) problems.push_back("header: " + std::to_string(rest) + " stray bytes after the last record");
}

// Every memo the records refer to must be readable, end inside the file and
// not run into the block of another record's memo.
void checkMemos(engine::Engine& e, uint64_t held, Problems& problems) {
    engine::Workarea& wa = e.cur();
    engine::MemoState& memo = wa.memo;
    // The block-size rule applies only to memo types other than 0x83 and 0xF5. A block size of 64
    // is reported for any other type but passes for those two.
    if (memo.open() && memo.type != 0x83 && memo.type != 0xF5 && memo.blockSize % 512 != 0)
        problems.push_back("memo: block size " + std::to_string(memo.blockSize) + " is not a multiple of 512");
    struct Use {
        uint32_t record;
        std::string field;
        uint64_t end;  // file offset after its text (0: unknown)
    };
    // Keyed by starting block, so iteration runs in file order and each memo can be compared with
    // the start of the next. A second field pointing at a block already in the map is caught when
    // emplace finds the key taken.
    std::map<uint32_t, Use> byBlock;
    const int64_t memoSize = memo.open() ? engine::fileIo().size(memo.fd) : 0;
    // Reaches every held record through Go; cmdCheck sets recCount to held beforehand so that
    // records past the header's count are reachable.
    for (uint32_t k = 1; k <= held && problems.size() < kMaxProblems; ++k) {
        e.Go(k);
        for (size_t f = 0; f < wa.fields.size(); ++f) {
            if (wa.fields[f].type != 'M') continue;
            const std::string where = "record " + std::to_string(k) + " field " + engine::latin2ToUtf8(wa.fields[f].name);
            uint32_t block = wa.values().block(static_cast<int>(f + 1));
            // Block 0 means the field has no memo.
            if (block == 0) continue;
            engine::BlobDescriptor blob;
            if (!wa.memo.open() || !engine::beginMemoRead(memo, block, blob)) {
                problems.push_back(where + ": memo block " + std::to_string(block) + " cannot be read");
                continue;
            }
            uint64_t end = 0;
            // A negative length leaves end at 0, and the overlap test below then skips this memo.
            if (blob.length >= 0) {
                end = blob.dataStart + static_cast<uint64_t>(blob.length);
                if (end > static_cast<uint64_t>(memoSize))
                    problems.push_back(where + ": memo block " + std::to_string(block) + " claims " +
                                       std::to_string(blob.length) + " bytes, past the end of the memo file");
            }
            auto [it, fresh] = byBlock.emplace(block, Use{k, where, end});
            if (!fresh) problems.push_back(where + ": memo block " + std::to_string(block) + " is also used by " + it->second.field);
        }
    }
    // Failed reads are already listed as problems, so the engine error is cleared and is not
    // picked up by the errorCode test after the index check.
    e.clearError();
    // A block size of 0 is treated as 1. With a block size of 512, a memo at block 2 ending at
    // offset 1600 runs into a memo at block 3, which starts at 1536.
    const uint64_t bs = std::max<uint32_t>(memo.blockSize, 1);
    for (auto it = byBlock.begin(); it != byBlock.end(); ++it) {
        auto next = std::next(it);
        if (next == byBlock.end() || it->second.end == 0) continue;
        if (it->second.end > static_cast<uint64_t>(next->first) * bs)
            problems.push_back(it->second.field + ": memo block " + std::to_string(it->first) + " runs into block " +
                               std::to_string(next->first) + " of " + next->second.field);
    }
}

// Every date field holds a date (YYYYMMDD) or nothing (spaces).
void checkDates(engine::Engine& e, uint64_t held, Problems& problems) {
    engine::Workarea& wa = e.cur();
    for (uint32_t k = 1; k <= held && problems.size() < kMaxProblems; ++k) {
        // Reads raw records with GetDbfRecord; a failed read ends the loop without adding a
        // problem.
        if (!e.GetDbfRecord(k)) break;
        for (const engine::FieldDef& f : wa.fields) {
            if (f.type != 'D') continue;
            const std::string stored(reinterpret_cast<const char*>(wa.raw.data() + f.offset), f.length);
            if (stored.find_first_not_of(' ') == std::string::npos) continue;
            // Only 8-byte fields can pass. A non-blank field of any other length is always
            // reported, and so is an 8-byte field that dayNumberFromStored maps to kEmptyDate.
            if (f.length == 8 && engine::dayNumberFromStored(stored) != engine::kEmptyDate) continue;
            problems.push_back("record " + std::to_string(k) + " field " + engine::latin2ToUtf8(f.name) +
                               ": holds no date: \"" + engine::latin2ToUtf8(stored) + "\"");
        }
    }
    e.clearError();
}

// Files a rebuild killed before its end left beside the table: they harm
// nothing (the next rebuild writes over them) and may be removed.
std::vector<std::string> leftovers(const std::string& table) {
    // Looks for the replacement names, as replacementOf forms them, of the table and of its .dbt,
    // .fpt and .mdx companions. Only the names of files that exist are returned.
    std::vector<std::string> found;
    for (const char* ext : {".dbf", ".dbt", ".fpt", ".mdx"}) {
        std::string f = engine::replacementOf(ext == std::string(".dbf") ? table : engine::companionFile(table, ext));
        if (engine::fileIo().exists(f)) found.push_back(f);
    }
    return found;
}

}  // namespace

// Opens the table exclusive and read-only in workarea 1 without openTable, so a broken index
// cannot stop the record checks. The index is tried last, and its failures become problems rather
// than aborting. The JSON is always printed first; with problems, a status-1 ToolError follows
// that gives their count and the first one.
int cmdCheck(engine::Engine& e, const Args& args) {
    if (args.size() != 1) throw ToolError("usage: raktar-db check FILE");
    Problems problems;
    e.Select(1);
    e.setNextOpenReadOnly(true);
    e.USE(args[0] + " EXCLUSIVE");
    check(e);
    engine::Workarea& wa = e.cur();
    int64_t size = engine::fileIo().size(wa.fd);
    // Every record the file holds, whatever the header says.
    const uint64_t held = engine::recordsInFile(wa.fd, size < 0 ? 0 : static_cast<uint64_t>(size), wa.headerLength,
                                                wa.recordLength);
    checkHeader(wa, held, problems);
    const uint32_t counted = wa.recCount;
    // recCount is set to held while the memo and date checks run, then restored to the header's
    // count.
    wa.recCount = static_cast<uint32_t>(held);
    checkMemos(e, held, problems);
    checkDates(e, held, problems);
    wa.recCount = counted;
    const std::vector<std::string> unused = leftovers(wa.fileName);
    const std::string semaphore = engine::Semaphore::fileFor(wa.fileName);
    const bool staleSemaphore = engine::Semaphore::stale(semaphore);
    std::string indexFile = engine::companionFile(wa.fileName, ".mdx");
    if (e.productionIndexFlag() || engine::FileExist(indexFile)) {
        e.settings.reportImmediately = false;
        try {
            if (e.SetIndexTo()) {
                for (const std::string& p : engine::checkIndex(e)) problems.push_back(p);
            }
        } catch (const engine::EMorvanError& ex) {
            problems.push_back("index: " + std::string(ex.what()));
        }
        // The engine's error code is used only when nothing else was listed, so it does not repeat
        // problems already recorded.
        if (e.errorCode() != 0 && problems.empty()) problems.push_back("index: " + e.errorDetail());
    }
    // Messages are converted for display only after every check has run, just before output.
    for (std::string& p : problems) p = engine::displayUtf8(p);
    nlohmann::ordered_json out;
    out["ok"] = problems.empty();
    if (!problems.empty()) out["problems"] = problems;
    if (!unused.empty()) out["leftovers"] = unused;
    if (staleSemaphore)
        out["stale"] = engine::displayUtf8(semaphore) +
                       ": index semaphore left by a program that ended abnormally (no running program holds it);"
                       " it blocks nothing, the next user of the table takes it over";
    std::cout << out.dump() << "\n";
    if (problems.empty()) return 0;
    throw ToolError(std::to_string(problems.size()) + " problem(s) in " + wa.fileName + ": " + problems.front(), 1);
}

}  // namespace tools
