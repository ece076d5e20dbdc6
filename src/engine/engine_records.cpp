// Creating a table, reading and writing records, Pack and Zap.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/lock_offsets.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// Checks and normalises one field of a new table; false when invalid.
bool normaliseSpec(const FieldSpec& in, FieldDef& out) {
    out.name = UpperStr(TrimStr(in.name).substr(0, 10));
    if (out.name.empty()) return false;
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
    if (k < 1 || k > wa.recCount) {
        fail(err::BeyondRange,
             "Invalid record number = " + std::to_string(k) + " (" + wa.fileName + ")  [GetDbfRecord]");
        return false;
    }
    wa.bof = wa.eof = false;
    int rc = readFully(wa.fd, wa.raw.data(), wa.recordLength, wa.recordOffset(k));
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
    k = writePosition(wa, k);
    if (wa.writeTransform) wa.writeTransform(wa.raw.data() + 1, wa.recordLength - 1u);
    int rc = writeFully(wa.fd, wa.raw.data(), wa.recordLength, wa.recordOffset(k));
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
    int rc = writeFully(wa.fd, wa.raw.data(), 1, wa.recordOffset(k));
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [DeleteRec/RecallRec]");
        return false;
    }
    return true;
}

void Engine::Scatter() {
    Workarea& wa = cur();
    scatterRecord(wa.raw.data(), wa.fields, wa.values(), settings.dateFormat);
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

// Moves the active records of [1, count] down over the deleted ones, in one
// pass through the file, a chunk of records at a time. Returns the number
// kept or an errno (negative).
int64_t compactRecords(int fd, uint64_t headerLength, uint32_t recordLength, uint32_t count) {
    const uint32_t perChunk = std::max<uint32_t>(1, (1u << 20) / recordLength);
    std::vector<uint8_t> chunk(static_cast<size_t>(perChunk) * recordLength);
    std::vector<uint8_t> out;
    out.reserve(chunk.size());
    uint64_t writePos = 0;  // in records
    bool compacting = false;
    for (uint32_t first = 1; first <= count; first += perChunk) {
        uint32_t n = std::min(perChunk, count - first + 1);
        int rc = readFully(fd, chunk.data(), static_cast<size_t>(n) * recordLength,
                           headerLength + static_cast<uint64_t>(first - 1) * recordLength);
        if (rc != 0) return rc == 1 ? -EIO : rc;
        out.clear();
        uint64_t outStart = writePos;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* rec = chunk.data() + static_cast<size_t>(i) * recordLength;
            if (rec[0] == dbf::kDeletedFlag) {
                compacting = true;
                continue;
            }
            if (compacting) out.insert(out.end(), rec, rec + recordLength);
            else outStart = writePos + 1;
            ++writePos;
        }
        if (!out.empty()) {
            rc = writeFully(fd, out.data(), out.size(), headerLength + outStart * recordLength);
            if (rc != 0) return -rc;
        }
    }
    return static_cast<int64_t>(writePos);
}

}  // namespace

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
    int64_t kept = compactRecords(wa.fd, wa.headerLength, wa.recordLength, wa.recCount);
    int rc = kept < 0 ? static_cast<int>(-kept) : 0;
    if (rc == 0) {
        uint64_t end = wa.headerLength + static_cast<uint64_t>(kept) * wa.recordLength;
        rc = fileIo().truncate(wa.fd, end);
        const uint8_t eof = dbf::kEndOfFile;
        if (rc == 0) rc = writeFully(wa.fd, &eof, 1, end);
    }
    wa.recoverySuspended = savedRecovery;
    if (rc != 0) {
        fail(static_cast<uint16_t>(rc), "Error packing " + wa.fileName);
        return false;
    }
    wa.recCount = static_cast<uint32_t>(kept);
    Status s = rewriteHeader(wa);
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
    bool ok = true;
    if (wa.hasMemo && wa.memo.open()) ok = PackMemofile();
    if (ok && wa.index) ok = Reindex();
    if (reopened && !reopen(wa, false, "Pack")) {
        fail(errorCode_ ? errorCode_ : err::InvalidOperation, "Cannot re-open database sharable. " + wa.fileName + " [Pack]");
        return false;
    }
    return ok;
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
