// Appending, replacing, deleting and recalling records of the current table.
#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/index_state.h"
#include "engine/record_codec.h"
#include "engine/unfit_number.h"

namespace engine {
namespace {

// Takes back an appended record whose keys could not all be stored: the file
// ends again after the records before it.
void undoAppend(Workarea& wa, uint32_t before) {
    flushHeld(wa);
    const uint64_t end = wa.headerLength + static_cast<uint64_t>(before) * wa.recordLength;
    if (fileIo().truncate(wa.fd, end) == 0) {
        const uint8_t eof = dbf::kEndOfFile;
        writeFully(wa.fd, &eof, 1, end);
    }
    wa.recCount = before;
    wa.recNo = before + 1;
    wa.eof = true;
}

// False (error 201 set) when a number of the current values would be
// written as '*'.
bool valuesFit(Engine& e, Workarea& wa, const char* operation) {
    if (!refuseUnfitNumbers()) return true;
    const int n = firstUnfitField(wa.values(), wa.fields);
    if (n == 0) return true;
    const FieldDef& f = wa.fields[static_cast<size_t>(n - 1)];
    const FieldValues v = wa.values();
    std::string value = f.decimals > 0 ? formatStoredNumber(v.number(n), 60, f.decimals)
                                       : v.integer(n) == kIntegerOverflow ? std::string("(too large)")
                                                                          : std::to_string(v.integer(n));
    value.erase(0, value.find_first_not_of(' '));
    e.fail(kRangeCheck, "Value " + value + " does not fit field " + f.name + " " + fieldShape(f) + " of " +
                            wa.fileName + " [" + operation + "]");
    return false;
}

}  // namespace

// Other readers of the file (and a process killed before its close) see the
// record count and date of the last append in the header at once.
Status Engine::writeCountToHeader(Workarea& wa) {
    if (wa.version == 0x02) return {};
    CivilDate d = today();
    wa.header[1] = static_cast<uint8_t>(d.year - 1900);
    wa.header[2] = static_cast<uint8_t>(d.month);
    wa.header[3] = static_cast<uint8_t>(d.day);
    dbf::putU32(wa.header + 4, wa.recCount);
    if (!wa.held.bytes.empty()) {
        wa.held.header = true;  // written with the held records
        return {};
    }
    int rc = writeFully(wa.fd, wa.header + 1, 7, 1);
    if (rc != 0) return {static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [Replace/Append/PutDbfRecord]"};
    return {};
}

bool Engine::Append() {
    clearError();
    if (!checkInUse("APPEND")) return false;
    Workarea& wa = cur();
    if (settings.sharing && wa.shared() && wa.lockKind != LockKind::Append) {
        fail(5, "File must be locked to append: " + wa.fileName + " [APPEND]");
        return false;
    }
    if (!valuesFit(*this, wa, "APPEND")) return false;
    if (wa.index && !wa.index->beginWrite()) return false;
    refreshCount(wa);
    const uint32_t before = wa.recCount;
    Gather();
    bool ok = PutDbfRecord(wa.recCount + 1);
    if (ok) {
        Scatter();
        try {
            ok = !wa.index || idxInsertKeys(wa);
        } catch (...) {
            undoAppend(wa, before);
            if (wa.index) wa.index->endWrite();
            throw;
        }
        // A record whose keys could not all be stored is not kept.
        if (!ok) undoAppend(wa, before);
    } else {
        // Nor are the bytes of a record the disk took only in part.
        undoAppend(wa, before);
    }
    if (ok) {
        Status s = writeCountToHeader(wa);
        if (!s) {
            fail(s);
            ok = false;
        }
    }
    if (wa.index && !wa.index->endWrite()) ok = false;
    if (!ok) return false;
    wa.bof = wa.eof = false;
    return runRecoveryHook(wa);
}

bool Engine::Replace() {
    clearError();
    if (!checkInUse("REPLACE")) return false;
    Workarea& wa = cur();
    const std::string db = "Database \"" + wa.alias + "\"";
    if (wa.recNo < 1) {
        fail(err::BeyondRange, db + " is empty. [REPLACE]");
        return false;
    }
    if (wa.recNo > wa.recCount) {
        fail(err::BeyondRange, db + " is at EOF. [REPLACE]");
        return false;
    }
    if (!wa.exclusive && !IsLocked(wa.recNo)) {
        fail(err::RecordNotLocked, "Record #" + std::to_string(wa.recNo) + " in " + wa.alias + " [REPLACE]");
        return false;
    }
    if (!valuesFit(*this, wa, "REPLACE")) return false;
    if (wa.index && wa.swap.size() != wa.valueSize) {
        fail(err::Internal, wa.alias + " Swap-buffer NIL. [REPLACE]");
        return false;
    }
    if (wa.index && !wa.index->beginWrite()) return false;
    bool ok = true;
    auto write = [&] {
        Gather();
        if (!PutDbfRecord(wa.recNo)) return false;
        Scatter();
        return true;
    };
    if (!wa.index) {
        ok = write();
    } else {
        // The old keys come from the record as it is on disk; only the tags
        // whose key changes are touched.
        IndexState::Keys before, after;
        std::copy(wa.valueData, wa.valueData + wa.valueSize, wa.swap.begin());
        ok = readAndScatter(wa.recNo) && wa.index->currentKeys(before);
        std::copy(wa.swap.begin(), wa.swap.end(), wa.valueData);
        // Keys are computed from the record buffer: the new values go into
        // it before their keys are.
        Gather();
        try {
            ok = ok && wa.index->currentKeys(after) && wa.index->replaceKeys(before, after, write);
        } catch (...) {
            wa.index->endWrite();
            throw;
        }
    }
    if (wa.index && !wa.index->endWrite()) ok = false;
    if (!ok) return false;
    return runRecoveryHook(wa);
}

bool Engine::DeleteRec() {
    clearError();
    if (!checkInUse("DeleteRec")) return false;
    Workarea& wa = cur();
    if (!wa.exclusive && !IsLocked(wa.recNo)) {
        fail(err::RecordNotLocked, wa.alias + " Record not locked [DeleteRec]");
        return false;
    }
    if (wa.recNo < 1 || wa.recNo > wa.recCount) return true;
    return writeDeletedFlag(wa.recNo, true);
}

bool Engine::RecallRec() {
    clearError();
    if (!checkInUse("RecallRec")) return false;
    Workarea& wa = cur();
    if (!wa.exclusive && !IsLocked(wa.recNo)) {
        fail(err::RecordNotLocked, wa.alias + " Record not locked [RecallRec]");
        return false;
    }
    refreshCount(wa);
    if (wa.recNo < 1 || wa.recNo > wa.recCount) {
        fail(err::InvalidOperation, wa.alias + " at EOF [RecallRec]");
        return false;
    }
    return writeDeletedFlag(wa.recNo, false);
}

}  // namespace engine
