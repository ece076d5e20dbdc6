// Building, opening, ordering and seeking the production index.
#include <algorithm>
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/latin2.h"
#include "engine/mdx_build.h"
#include "engine/mdx_index.h"
#include "engine/record_codec.h"

namespace engine {

// Yields null when the current workarea has no index open, and also when its index object is not
// an MdxIndex, because of the dynamic_cast.
MdxIndex* Engine::mdxIndex() { return dynamic_cast<MdxIndex*>(cur().index.get()); }

namespace {

// An empty name selects the production index beside the table through companionFile, so its
// extension's case follows the table's. Any other name gets ".mdx" only through
// withDefaultExtension.
std::string indexFileOf(const Workarea& wa, const std::string& name) {
    if (name.empty()) return companionFile(wa.fileName, ".mdx");
    return withDefaultExtension(name, ".mdx");
}

// Runs a step when the scope ends.
template <class F>
struct AtExit {
    F step;
    // The step runs on every way out of the enclosing scope, early failure returns included.
    ~AtExit() { step(); }
};
template <class F>
AtExit(F) -> AtExit<F>;

}  // namespace

// Keeps the part after the last '/' or ':', cuts it at the last dot and uppercases it. For
// example, "data/stock.dbf" gives "STOCK". A name with no dot is kept whole, because rfind returns
// npos and substr then takes everything.
std::string tableNameOf(const std::string& file) {
    size_t slash = file.find_last_of("/:");
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    return UpperStr(base.substr(0, base.rfind('.')));
}

bool Engine::MakeIndex(const std::vector<TagSpec>& tags, const std::string& indexFile) {
    clearError();
    if (!checkInUse("MakeIndex")) return false;
    Workarea& wa = cur();
    // The current index is closed first, so the file about to be replaced is no longer held open
    // by this workarea.
    closeIndex(wa);
    // The index is rebuilt with the table to itself: a shared table is
    // reopened exclusively for the build, which fails while others use it.
    const bool reopened = !wa.exclusive;
    if (reopened && !reopen(wa, true, "MakeIndex")) return false;
    // This is declared only after a successful reopen, so a failed reopen never tries to share the
    // table again. From here on, each return, failures included, puts the table back in shared
    // mode.
    AtExit shareAgain{[&] {
        if (reopened) reopen(wa, false, "MakeIndex");
    }};
    std::string path = indexFileOf(wa, indexFile);
    // The new file is built beside the old one and replaces it only when
    // complete: a crash leaves the old index or the new one.
    if (!buildIndexFile(tags, path)) return false;
    Status s = replaceFiles(wa.fileName, {path});
    // A failed replacement leaves the built file at its temporary name, and that file is removed
    // here.
    if (!s) {
        fileIo().remove(replacementOf(path));
        fail(s);
        return false;
    }
    return true;
}

// Builds every tag into replacementOf(path), never into path itself. When AddIndexTag fails it has
// already recorded its error, so that path only closes and deletes the temporary file.
bool Engine::buildIndexFile(const std::vector<TagSpec>& tags, const std::string& path) {
    Workarea& wa = cur();
    const std::string temp = replacementOf(path);
    mdx::MdxFile file;
    Status s = file.create(temp, tableNameOf(wa.fileName), today());
    // Nobody reads the new file before it replaces the old one.
    file.setWriteBack(true);
    // When create fails, s is already false, so the loop is skipped and the cleanup below both
    // reports the error and removes the file.
    for (size_t i = 0; s && i < tags.size(); ++i) {
        if (!AddIndexTag(file, tags[i])) {
            file.close();
            fileIo().remove(temp);
            return false;
        }
    }
    if (s) s = file.finish();
    if (!s) {
        file.close();
        fileIo().remove(temp);
        fail(s);
        return false;
    }
    return true;
}

bool Engine::AddIndexTag(mdx::MdxFile& file, const TagSpec& tag) {
    Workarea& wa = cur();
    const std::string where = " [AddIndexTag()]";
    mdx::Anchor a;
    a.keyExpr = TrimStr(tag.key);
    a.forExpr = TrimStr(tag.forExpr);
    ExprPtr forCond;
    // The FOR text is checked with Validate before it is compiled. A nonzero result becomes the
    // error code as it is.
    if (!a.forExpr.empty()) {
        int code = Validate(a.forExpr, false);
        if (code != 0) {
            fail(static_cast<uint16_t>(code), "Invalid FOR expression for " + tag.name + where);
            return false;
        }
        forCond = compileExpr(a.forExpr, exprHost()).expr;
    }
    // The key's length limit is checked on the trimmed text, before compiling.
    if (a.keyExpr.size() > static_cast<size_t>(mdx::kMaxExpressionLength)) {
        fail(err::ExprTooLong, "Expression length exceeds 100 bytes" + where);
        return false;
    }
    CompileResult key = compileExpr(a.keyExpr, exprHost());
    if (!key.expr) {
        fail(key.error.code, key.error.detail);
        return false;
    }
    ValueType type = exprType(*key.expr);
    if (type != ValueType::C && type != ValueType::N && type != ValueType::D) {
        fail(err::Internal, "Wrong parser return type" + where);
        return false;
    }
    a.keyType = static_cast<char>(type);
    // A character key's length is the length of the key evaluated on the record now in wa.raw. It
    // is capped at 0xFFFF before narrowing, so an overlong result fails the 1 to kMaxKeyLength
    // check instead of wrapping: 70000 becomes 65535 and is rejected, whereas a plain cast would
    // give 4464. Evaluation errors are not checked here.
    if (type == ValueType::C) {
        ExprError err;
        a.keyLength = static_cast<uint16_t>(std::min<size_t>(evaluateExpr(*key.expr, exprHost(), err).text.size(), 0xFFFF));
    } else {
        a.keyLength = type == ValueType::D ? mdx::kDateKeyLength : mdx::kNumericKeyLength;
    }
    if (a.keyLength < 1 || a.keyLength > mdx::kMaxKeyLength) {
        fail(err::InvalidSize, "Incorrect key length: Must be 1 to 100." + where);
        return false;
    }
    // The item size and the keys per node both follow from the key length alone, through the mdx
    // helpers.
    a.itemLength = static_cast<uint16_t>(mdx::itemLength(a.keyLength));
    a.maxKeys = static_cast<uint16_t>(mdx::maxKeysPerNode(a.keyLength));
    a.unique = tag.unique;
    a.format = static_cast<uint8_t>(mdx::kFormatBase | (tag.descending ? mdx::kFormatDescending : 0) |
                                    (tag.unique ? mdx::kFormatUnique : 0));

    // Every record, in record-number order; deleted records keep their keys.
    IndexTag probe;
    probe.anchor = a;
    probe.key = std::move(key.expr);
    probe.forCond = std::move(forCond);
    probe.decimals = exprDecimals(*probe.key);
    mdx::TagBuilder builder(file, a, settings.indexSortMemory);
    // wa.raw serves as scratch space, because the key and FOR expressions read the record from
    // there. The saved copy is put back after the loop, even when a read fails, since the break
    // still reaches that restore.
    std::vector<uint8_t> saved = wa.raw;
    refreshCount(wa);
    const uint32_t count = wa.recCount;
    // Each read covers about 1 MiB of records and at least one record. With a record length of
    // 200, that is 1048576 / 200 = 5242 records per chunk. A record larger than 1 MiB gives 1.
    const uint32_t perChunk = std::max<uint32_t>(1, (1u << 20) / wa.recordLength);
    std::vector<uint8_t> chunk(static_cast<size_t>(perChunk) * wa.recordLength);
    Status s;
    int lastPercent = -1;
    Value keyValue;
    for (uint32_t firstRec = 1; s && firstRec <= count; firstRec += perChunk) {
        // The last chunk is shorter. With 10000 records and 5242 per chunk, the second pass starts
        // at 5243 and reads 10000 − 5243 + 1 = 4758 records.
        uint32_t n = std::min(perChunk, count - firstRec + 1);
        int rc = readFully(wa.fd, chunk.data(), static_cast<size_t>(n) * wa.recordLength, wa.recordOffset(firstRec));
        if (rc != 0) {
            // readFully reports a short read as 1, which becomes UnexpectedEof. Any other failure
            // comes back negative, and its negation is the error code.
            s = {rc == 1 ? err::UnexpectedEof : static_cast<uint16_t>(-rc), "File:  " + wa.fileName + where};
            break;
        }
        for (uint32_t i = 0; s && i < n; ++i) {
            std::memcpy(wa.raw.data(), chunk.data() + static_cast<size_t>(i) * wa.recordLength, wa.recordLength);
            // Byte 0, the deletion flag, is left alone; only the field bytes pass through
            // readTransform before the expressions see them.
            if (wa.readTransform) wa.readTransform(wa.raw.data() + 1, wa.recordLength - 1u);
            if (probe.forCond) {
                ExprError err;
                // Records for which the FOR condition is false add no key. Evaluation errors are
                // not checked.
                if (!evaluateCondition(*probe.forCond, exprHost(), err)) continue;
            }
            ExprError err;
            evaluateExprInto(*probe.key, exprHost(), keyValue, err);
            // The record number is firstRec + i, so the builder receives keys in ascending record
            // order.
            s = builder.add(keyBytesOf(a, keyValue, probe.decimals), firstRec + i);
        }
        // The callback fires only when the whole percent changes. After the first 5242 of 10000
        // records it reports 52. An empty table never enters the loop and reports nothing.
        int percent = static_cast<int>(100.0 * (firstRec + n - 1) / std::max<uint32_t>(count, 1));
        if (settings.indexProgress && percent != lastPercent) settings.indexProgress(lastPercent = percent);
    }
    wa.raw = saved;
    if (s) s = builder.finish();
    // The tag is registered in the file only after its tree is finished. Its name is trimmed, cut
    // to 10 characters and uppercased.
    if (s) s = file.addSlot({a.block, UpperStr(TrimStr(tag.name).substr(0, 10)), a.keyType}, today());
    if (!s) {
        // The location suffix is added once, even when the failing step already carried it.
        if (s.detail.find(where) == std::string::npos) s.detail += where;
        fail(s);
        return false;
    }
    return true;
}

}  // namespace engine

namespace engine {

// When reportImmediately is off, an open failure or a refused damaged index is both recorded and
// thrown as EMorvanError. When it is on, the error is only recorded.
bool Engine::SetIndexTo(const std::string& indexFile) {
    clearError();
    if (!checkInUse("SetIndexTo")) return false;
    Workarea& wa = cur();
    closeIndex(wa);
    std::string path = indexFileOf(wa, indexFile);
    auto index = std::make_unique<MdxIndex>(*this, wa.number);
    Status s;
    try {
        // If open throws, the half-open index is closed before the exception goes on.
        s = index->open(path, wa.shared());
    } catch (...) {
        index->close();
        throw;
    }
    if (!s) {
        index->close();
        fail(s);
        if (!settings.reportImmediately) throw EMorvanError(s.code, combinedErrorText(s.code, s.detail));
        return false;
    }
    // The cheap check of a damaged index: rebuilt when the table is ours
    // alone, otherwise refused until it is rebuilt.
    Status ends = index->checkEnds();
    // The index is installed even when its ends are bad, so that rebuildIndex can read its tags,
    // path and order through mdxIndex().
    wa.index.reset(index.release());
    if (!ends) {
        // This rebuilds through MakeIndex and then SetIndexTo, which runs this method again on the
        // new file.
        if (wa.exclusive && !wa.readOnly) return rebuildIndex(current_);
        closeIndex(wa);
        ends.detail += ". Close the program at every workstation and rebuild it: raktar-db reindex " + wa.fileName;
        fail(ends);
        if (!settings.reportImmediately) throw EMorvanError(ends.code, combinedErrorText(ends.code, ends.detail));
        return false;
    }
    // When the opened file already has a controlling tag, the index is positioned on the current
    // record.
    if (wa.index->order() > 0) idxSync(wa);
    // Success means no error was recorded, including any error raised while positioning.
    return errorCode_ == 0;
}

bool Engine::Set_Order_To(int n) {
    clearError();
    if (!checkInUse("Set_Order_To")) return false;
    Workarea& wa = cur();
    MdxIndex* index = mdxIndex();
    const std::string tag = "[Set_Order_To(" + std::to_string(n) + ")]";
    if (!index) {
        fail(err::IndexNotOpen, "Index not open.. (DBF=" + wa.fileName + ") " + tag);
        return false;
    }
    // Order 0 is natural order. With 3 tags, 0 to 3 are accepted and 4 is rejected.
    if (n < 0 || n > static_cast<int>(index->tags.size())) {
        fail(err::InvalidParameter, "Invalid Index Order Specified: SET_ORDER_TO. " + tag + " (DBF=" + wa.fileName + ")");
        return false;
    }
    Status s = index->setOrder(n);
    if (!s) {
        fail(s);
        return false;
    }
    return true;
}

int Engine::CurrentOrder() {
    // Yields 0 when the area is not in use or has no MDX index, the same value as natural order.
    MdxIndex* index = cur().inUse() ? mdxIndex() : nullptr;
    return index ? index->order() : 0;
}

bool Engine::Find(const std::string& key) { return findKey(key, false, "Find"); }
bool Engine::FindExact(const std::string& key) { return findKey(key, true, "FindExact"); }

bool Engine::findKey(const std::string& key, bool exact, const char* tag) {
    clearError();
    if (!checkInUse(tag)) return false;
    MdxIndex* index = mdxIndex();
    if (!index || index->order() == 0) {
        fail(err::Internal, "Cannot use Find() with index order 0 (natural order) [Find]");
        return false;
    }
    // Keys longer than 100 bytes are searched by their first 100 bytes only.
    bool found = index->find(key.substr(0, 100), exact);
    // Damage is checked only after the search, because the search is what notices it.
    if (index->damage().empty()) return found;
    // A damaged index is never used on: rebuilt when the table is ours
    // alone, otherwise refused until it is rebuilt.
    const std::string damage = index->damage();
    Workarea& wa = cur();
    if (wa.exclusive && !wa.readOnly) {
        if (!rebuildIndex(current_)) return false;
        // The pointer is fetched again because the rebuild closed and replaced the index object,
        // so the earlier pointer no longer refers to it. Only one rebuild is attempted; damage
        // found again is reported below.
        index = mdxIndex();
        found = index && index->find(key.substr(0, 100), exact);
        if (index && index->damage().empty()) return found;
    }
    fail(err::CorruptedIndex, "Index file damaged: " + indexFileOf(wa, "") + ": " + damage +
                                  ". Close the program at every workstation and rebuild it: raktar-db reindex " +
                                  wa.fileName + " [" + tag + "]");
    return false;
}

// current_ is switched to areaNo because MakeIndex, SetIndexTo and Set_Order_To all act on cur().
// It is restored afterwards, whether or not they succeed. The tags, path and order are copied
// first, because MakeIndex closes and frees the index they come from. The order is restored only
// if it still names an existing tag. An area with no index succeeds without doing anything.
bool Engine::rebuildIndex(int areaNo) {
    int saved = current_;
    current_ = areaNo;
    Workarea& wa = cur();
    MdxIndex* index = mdxIndex();
    bool ok = true;
    if (index) {
        std::vector<TagSpec> specs = index->specs();
        std::string path = index->file.path();
        int order = index->order();
        ok = MakeIndex(specs, path) && SetIndexTo(path);
        if (ok && order > 0 && order <= static_cast<int>(specs.size())) ok = Set_Order_To(order);
    }
    (void)wa;
    current_ = saved;
    return ok;
}

void Engine::setProductionIndexFlag(bool on) {
    Workarea& wa = cur();
    // Version 0x02 tables are left untouched, and so is the header byte.
    if (!wa.inUse() || wa.version == 0x02) return;
    uint8_t value = on ? 1 : 0;
    if (wa.header[dbf::kProductionIndexByte] == value) return;
    wa.header[dbf::kProductionIndexByte] = value;
    // Only an Unchanged area becomes Changed, so other write states, such as Appended, are kept.
    if (wa.state == WriteState::Unchanged) wa.state = WriteState::Changed;
}

bool Engine::productionIndexFlag() {
    Workarea& wa = cur();
    // Only the value 1 counts as set.
    return wa.inUse() && wa.version != 0x02 && wa.header[dbf::kProductionIndexByte] == 1;
}

}  // namespace engine
