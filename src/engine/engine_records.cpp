// Creating a table, reading and writing records, Pack and Zap.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/mdx_index.h"
#include "engine/latin2.h"
#include "engine/lock_offsets.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// Checks and normalises one field of a new table; false when invalid.
bool normaliseSpec(const FieldSpec& in, FieldDef& out) {
    out.name = UpperStr(TrimStr(in.name).substr(0, 10));
    if (out.name.empty()) return false;
    // Field names are ASCII: other bytes would read differently elsewhere.
    for (unsigned char c : out.name)
        if (c < 0x20 || c >= 0x80) return false;
    char t = upperChar(in.type);
    int len = in.length, dec = in.decimals;
    switch (t) {
        case 'D': len = 8; dec = 0; break;
        case 'L': len = 1; dec = 0; break;
        case 'M': case 'B': case 'G': case 'P': len = 10; dec = 0; break;
        case 'C':
            if (len < 1 || len > 254) return false;
            dec = 0;
            break;
        case 'N': case 'F':
            if (len < 1 || len > 20 || dec < 0 || dec > 18 || (dec > 0 && dec > len - 2)) return false;
            break;
        default: return false;
    }
    out.type = t;
    out.length = static_cast<uint8_t>(len);
    out.decimals = static_cast<uint8_t>(dec);
    return true;
}

}  // namespace

bool Engine::CreateDbf(const std::string& fileName, const std::vector<FieldSpec>& fields) {
    clearError();
    std::vector<FieldDef> defs(fields.size());
    bool hasMemo = false;
    bool valid = !fields.empty() && fields.size() <= static_cast<size_t>(dbf::kMaxFields);
    for (size_t i = 0; valid && i < fields.size(); ++i) {
        valid = normaliseSpec(fields[i], defs[i]);
        hasMemo = hasMemo || std::string_view("MBGP").find(defs[i].type) != std::string_view::npos;
    }
    if (!valid) {
        fail(err::InvalidFieldType, "Invalid dBASE field definition [CreateDBF]");
        return false;
    }
    const uint16_t headerLength = static_cast<uint16_t>(dbf::kDescriptorSize * defs.size() + 33);
    std::vector<uint8_t> header(headerLength + 1u, 0);
    header[headerLength - 1] = dbf::kTerminator;
    header[headerLength] = dbf::kEndOfFile;
    dbf::putU16(&header[8], headerLength);
    uint32_t recordLength = 1;
    for (size_t i = 0; i < defs.size(); ++i) {
        uint8_t* d = &header[dbf::kPrologSize + dbf::kDescriptorSize * i];
        std::memcpy(d, defs[i].name.data(), defs[i].name.size());
        d[11] = static_cast<uint8_t>(defs[i].type);
        d[16] = defs[i].length;
        d[17] = defs[i].decimals;
        recordLength += defs[i].length;
    }
    header[0] = hasMemo ? settings.memoVersion : dbf::kVersionPlain;
    dbf::putU16(&header[10], static_cast<uint16_t>(recordLength));
    CivilDate d = today();
    header[1] = static_cast<uint8_t>(d.year - 1900);
    header[2] = static_cast<uint8_t>(d.month);
    header[3] = static_cast<uint8_t>(d.day);

    std::string file = withDefaultExtension(fileName, ".dbf");
    int fd = fileIo().create(file);
    int rc = fd < 0 ? -fd : writeFully(fd, header.data(), header.size(), 0);
    if (fd >= 0) {
        int rcClose = fileIo().close(fd);
        if (rc == 0) rc = rcClose;
    }
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "Error writing " + file + ". [CreateDbf]");
        return false;
    }
    if (hasMemo) {
        uint8_t type = memoTypeOfVersion(header[0], 0x8B);
        std::string memo = file.substr(0, file.rfind('.')) + memoExtension(type);
        return CreateMemofile(memo, type, settings.memoBlockSize, "CreateDbf()");
    }
    return true;
}

bool Engine::GetDbfRecord(uint32_t k) {
    Workarea& wa = cur();
    // A record beyond the count known so far may have been appended by
    // another workarea or workstation since (an index key can point to it).
    if (k > wa.recCount) refreshCount(wa);
    if (k < 1 || k > wa.recCount) {
        fail(err::BeyondRange,
             "Invalid record number = " + std::to_string(k) + " (" + wa.fileName + ")  [GetDbfRecord]");
        return false;
    }
    wa.bof = wa.eof = false;
    // A read of its own positions a shared table anew: later forward steps
    // read the file again too.
    if (wa.shared()) wa.ahead.drop();
    Status held = flushHeldAppends(nullptr);
    if (!held) {
        fail(held);
        return false;
    }
    // An exclusive table is read through its kept blocks; a shared one
    // always from the file.
    int rc = !wa.shared() && wa.blocks.read(wa.fd, wa.raw.data(), wa.recordLength, wa.recordOffset(k))
                 ? 0
                 : readFully(wa.fd, wa.raw.data(), wa.recordLength, wa.recordOffset(k));
    if (rc != 0) {
        fail(rc == 1 ? err::UnexpectedEof : static_cast<uint16_t>(-rc), "File:  " + wa.fileName + "  [GetDbfRecord]");
        return false;
    }
    wa.recNo = k;
    if (wa.readTransform) wa.readTransform(wa.raw.data() + 1, wa.recordLength - 1u);
    return true;
}

namespace {

// Where a write of record k goes: beyond the count it appends at count + 1.
// Marks the table changed or appended for the header rewrite.
uint32_t writePosition(Workarea& wa, uint32_t k) {
    if (k > wa.recCount) {
        k = wa.recCount + 1;
        wa.recCount = k;
        wa.recNo = k;
        wa.state = WriteState::Appended;
    } else if (wa.state != WriteState::Appended) {
        wa.state = WriteState::Changed;
    }
    return k;
}

}  // namespace

bool Engine::PutDbfRecord(uint32_t k) {
    Workarea& wa = cur();
    const bool appending = k > wa.recCount;
    k = writePosition(wa, k);
    if (wa.writeTransform) wa.writeTransform(wa.raw.data() + 1, wa.recordLength - 1u);
    if (appending && holdAppend(wa, k)) {
        if (wa.readTransform) wa.readTransform(wa.raw.data() + 1, wa.recordLength - 1u);
        return true;
    }
    Status held = flushHeld(wa);
    int rc = held ? writeFully(wa.fd, wa.raw.data(), wa.recordLength, wa.recordOffset(k)) : held.code;
    if (wa.readTransform) wa.readTransform(wa.raw.data() + 1, wa.recordLength - 1u);
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [Replace/Append/PutDbfRecord]");
        return false;
    }
    return true;
}

bool Engine::writeDeletedFlag(uint32_t k, bool deleted) {
    Workarea& wa = cur();
    wa.values().setDeleted(deleted);
    wa.raw[0] = deleted ? dbf::kDeletedFlag : dbf::kActiveFlag;
    k = writePosition(wa, k);
    Status held = flushHeld(wa);
    int rc = held ? writeFully(wa.fd, wa.raw.data(), 1, wa.recordOffset(k)) : held.code;
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [DeleteRec/RecallRec]");
        return false;
    }
    return true;
}

void Engine::Scatter() {
    Workarea& wa = cur();
    if (wa.scatterPlan.size() != wa.fields.size()) wa.scatterPlan = scatterPlan(wa.fields);
    scatterRecord(wa.raw.data(), wa.scatterPlan, wa.valueData, settings.dateFormat);
}

void Engine::Gather() {
    Workarea& wa = cur();
    gatherRecord(wa.values(), wa.fields, wa.raw.data(), settings.dateFormat);
}

void Engine::ClearRecord() {
    Workarea& wa = cur();
    if (!wa.inUse()) return;
    std::fill(wa.raw.begin(), wa.raw.end(), ' ');
    Scatter();
}

// Turns the open lock into a write lock for the duration of an operation
// that needs the table alone, and back into a shared one afterwards.
bool Engine::reopen(Workarea& wa, bool exclusive, const char* tag) {
    if (exclusive) {
        if (fileIo().lock(wa.fd, locks::kOpenLock, 1) != 0) {
            fail(err::SharingViolation, "Cannot open database exclusively, another workstation uses it: " +
                                            wa.fileName + " [" + tag + "]");
            return false;
        }
        releaseAllLocks(wa);
        wa.blocks.clear();  // others may have written while it was shared
        wa.ahead.drop();
        wa.exclusive = true;
        wa.reopenedExclusive = true;
        return true;
    }
    int rc = fileIo().lockShared(wa.fd, locks::kOpenLock, 1);
    if (rc != 0) {
        errorCode_ = static_cast<uint16_t>(rc);
        return false;
    }
    wa.exclusive = false;
    wa.reopenedExclusive = false;
    return true;
}

namespace {

// Copies the active records of [1, count] from one table file into another
// (after its header), a chunk of records at a time. Returns the number kept
// or an errno (negative).
int64_t copyActiveRecords(int from, int to, uint64_t headerLength, uint32_t recordLength, uint32_t count) {
    const uint32_t perChunk = std::max<uint32_t>(1, (1u << 20) / recordLength);
    std::vector<uint8_t> chunk(static_cast<size_t>(perChunk) * recordLength);
    std::vector<uint8_t> out;
    out.reserve(chunk.size());
    uint64_t kept = 0;
    for (uint32_t first = 1; first <= count; first += perChunk) {
        uint32_t n = std::min(perChunk, count - first + 1);
        int rc = readFully(from, chunk.data(), static_cast<size_t>(n) * recordLength,
                           headerLength + static_cast<uint64_t>(first - 1) * recordLength);
        if (rc != 0) return rc == 1 ? -EIO : rc;
        out.clear();
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* rec = chunk.data() + static_cast<size_t>(i) * recordLength;
            if (rec[0] != dbf::kDeletedFlag) out.insert(out.end(), rec, rec + recordLength);
        }
        if (!out.empty()) {
            rc = writeFully(to, out.data(), out.size(), headerLength + kept * recordLength);
            if (rc != 0) return -rc;
            kept += out.size() / recordLength;
        }
    }
    return static_cast<int64_t>(kept);
}

}  // namespace

// The packed table, its memo and its index are written beside the old files
// and replace them together (see file_replace.h): a crash at any moment
// leaves the table either as it was or packed.
Status Engine::packBeside(Workarea& wa) {
    const std::string table = wa.fileName, temp = replacementOf(table);
    const Status failed{err::DiskWrite, "Error packing " + table};
    std::vector<uint8_t> header(wa.headerLength);
    if (readFully(wa.fd, header.data(), header.size(), 0) != 0) return {err::DiskRead, "Error packing " + table};
    int fd = fileIo().create(temp);
    if (fd < 0) return {static_cast<uint16_t>(-fd), "Error packing " + table};
    int rc = writeFully(fd, header.data(), header.size(), 0);
    int64_t kept = rc == 0 ? copyActiveRecords(wa.fd, fd, wa.headerLength, wa.recordLength, wa.recCount) : -rc;
    const int oldFd = wa.fd;
    const uint32_t oldCount = wa.recCount;
    const WriteState oldState = wa.state;
    MdxIndex* index = mdxIndex();
    std::vector<TagSpec> specs = index ? index->specs() : std::vector<TagSpec>{};
    const std::string indexPath = index ? index->file.path() : "";
    const int order = CurrentOrder();
    std::vector<std::string> files{table};
    Status s = kept < 0 ? Status{static_cast<uint16_t>(-kept), "Error packing " + table} : Status{};
    if (s) {
        // From here on the workarea works on the new file (blocks kept of
        // the old one would be read as its records).
        wa.fd = fd;
        wa.blocks.clear();
        wa.ahead.drop();
        wa.recCount = static_cast<uint32_t>(kept);
        wa.state = WriteState::Appended;
        s = rewriteHeader(wa);
    }
    if (s && wa.hasMemo && wa.memo.open()) {
        if (copyMemosBeside()) files.push_back(wa.memo.fileName);
        else s = {errorCode_, errorDetail_};
    }
    if (s && index) {
        closeIndex(wa);
        if (buildIndexFile(specs, indexPath)) files.push_back(indexPath);
        else s = {errorCode_, errorDetail_};
    }
    if (s && fileIo().sync(fd) != 0) s = failed;
    bool renaming = false;
    if (s) {
        renaming = true;
        s = replaceFiles(table, files);
    }
    if (!s) {
        // The old files stand (a rename that failed midway is finished by the
        // next open): back to them.
        fileIo().close(fd);
        if (!renaming) {
            for (const std::string& f : files) fileIo().remove(replacementOf(f));
            fileIo().remove(temp);
        }
        wa.fd = oldFd;
        wa.blocks.clear();
        wa.ahead.drop();
        wa.recCount = oldCount;
        wa.state = oldState;
        if (!indexPath.empty() && !wa.index) {
            ReportingOff quiet(*this);
            SetIndexTo(indexPath);
        }
        return s.code ? s : failed;
    }
    fileIo().close(oldFd);
    wa.state = WriteState::Unchanged;
    if (wa.hasMemo && wa.memo.open() && !(s = reopenMemo(wa))) return s;
    // The record number and values in hand are those of before the pack:
    // the new index is opened on the first record of the packed table (a
    // sync on the old position would look for a key the record there does
    // not carry, and fail on a sound index).
    if (wa.recCount > 0 && GetDbfRecord(1)) {
        Scatter();
    } else {
        ClearRecord();
        wa.recNo = 0;
    }
    if (!indexPath.empty()) {
        if (!SetIndexTo(indexPath)) return {errorCode_, errorDetail_};
        if (order > 0 && !Set_Order_To(order)) return {errorCode_, errorDetail_};
    }
    return {};
}

bool Engine::Pack() {
    clearError();
    if (!checkInUse("Pack")) return false;
    Workarea& wa = cur();
    refreshCount(wa);
    if (wa.recCount == 0) return true;
    bool reopened = !wa.exclusive;
    if (reopened && !reopen(wa, true, "Pack")) return false;
    bool savedRecovery = wa.recoverySuspended;
    wa.recoverySuspended = true;
    Status s = packBeside(wa);
    wa.recoverySuspended = savedRecovery;
    if (!s) {
        fail(s);
        return false;
    }
    if (wa.recCount == 0) {
        ClearRecord();
        wa.bof = wa.eof = true;
        wa.recNo = 0;
    } else if (GetDbfRecord(1)) {
        Scatter();
    }
    if (reopened && !reopen(wa, false, "Pack")) {
        fail(errorCode_ ? errorCode_ : err::InvalidOperation, "Cannot re-open database sharable. " + wa.fileName + " [Pack]");
        return false;
    }
    return errorCode_ == 0;
}

bool Engine::Zap() {
    clearError();
    if (!checkInUse("Zap")) return false;
    Workarea& wa = cur();
    bool reopened = !wa.exclusive;
    if (reopened && !reopen(wa, true, "Zap")) return false;
    int rc = fileIo().truncate(wa.fd, wa.headerLength);
    const uint8_t eof = dbf::kEndOfFile;
    if (rc == 0) rc = writeFully(wa.fd, &eof, 1, wa.headerLength);
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "Error zapping " + wa.fileName);
        return false;
    }
    wa.state = WriteState::Appended;
    wa.recCount = 0;
    Status s = rewriteHeader(wa);
    if (!s) {
        fail(s);
        return false;
    }
    ClearRecord();
    wa.bof = wa.eof = true;
    wa.recNo = 0;
    bool ok = true;
    if (wa.hasMemo && wa.memo.open()) ok = recreateMemo(wa);
    if (ok && wa.index) ok = Reindex();
    if (reopened && !reopen(wa, false, "Zap")) {
        fail(errorCode_ ? errorCode_ : err::InvalidOperation, "Cannot re-open database sharable. " + wa.fileName + " [Zap]");
        return false;
    }
    return ok;
}

}  // namespace engine
