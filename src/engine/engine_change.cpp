// Appending, replacing, deleting and recalling records of the current table.
#include "engine/engine.h"

namespace engine {

bool Engine::Append() {
    clearError();
    if (!checkInUse("APPEND")) return false;
    Workarea& wa = cur();
    if (settings.sharing && wa.shared() && wa.lockKind != LockKind::Append) {
        fail(5, "File must be locked to append: " + wa.fileName + " [APPEND]");
        return false;
    }
    refreshCount(wa);
    Gather();
    if (!PutDbfRecord(wa.recCount + 1)) return false;
    Scatter();
    if (wa.index && !idxInsertKeys(wa)) return false;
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
    if (wa.index) {
        if (wa.swap.size() != wa.valueSize) {
            fail(err::Internal, wa.alias + " Swap-buffer NIL. [REPLACE]");
            return false;
        }
        std::copy(wa.valueData, wa.valueData + wa.valueSize, wa.swap.begin());
        if (!readAndScatter(wa.recNo)) return false;
        bool removed = idxRemoveKeys(wa);
        std::copy(wa.swap.begin(), wa.swap.end(), wa.valueData);
        if (!removed) return false;
    }
    Gather();
    if (!PutDbfRecord(wa.recNo)) return false;
    Scatter();
    if (wa.index && !idxInsertKeys(wa)) return false;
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
