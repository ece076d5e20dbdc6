// Field information, positioning, visibility and the end conditions.
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/latin2.h"

namespace engine {

// --- field information -------------------------------------------------------

bool Engine::checkField(int n, const char* tag) {
    // Valid numbers run from 1 to FieldCount(). Any other number sets InvalidParameter with the
    // caller's tag and the number, for example "FieldLen(0)".
    if (n >= 1 && n <= FieldCount()) return true;
    fail(err::InvalidParameter, "Invalid field number. [" + std::string(tag) + "(" + std::to_string(n) + ")]");
    return false;
}

std::string Engine::FieldType(int n) {
    clearError();
    // On failure a single space is returned, not an empty string, so callers always get exactly
    // one character.
    if (!checkInUse("FieldType")) return " ";
    if (!checkField(n, "FieldType")) return " ";
    return std::string(1, cur().fields[static_cast<size_t>(n - 1)].type);
}

int Engine::FieldLen(int n) {
    clearError();
    if (!checkInUse("FieldLen") || !checkField(n, "FieldLen")) return 0;
    return cur().fields[static_cast<size_t>(n - 1)].length;
}

int Engine::FieldDec(int n) {
    clearError();
    if (!checkInUse("FieldDec") || !checkField(n, "FieldDec")) return 0;
    return cur().fields[static_cast<size_t>(n - 1)].decimals;
}

int Engine::FieldAddress(int n) {
    clearError();
    if (!checkInUse("FieldAddress")) return -1;
    // Field number 0 is accepted and answers 0 before the range check. Other bad numbers answer -1
    // with the error set.
    if (n == 0) return 0;
    if (!checkField(n, "FieldAddress")) return -1;
    return static_cast<int>(cur().fields[static_cast<size_t>(n - 1)].valueOffset);
}

std::string Engine::Field(int n) {
    clearError();
    if (!checkInUse("Field") || !checkField(n, "Field")) return "";
    return cur().fields[static_cast<size_t>(n - 1)].name;
}

int Engine::FieldNo(const std::string& name) {
    // The name is trimmed, cut to 10 characters and uppercased before an exact comparison, so "
    // name_of_long" matches a field named "NAME_OF_LO". There is no in-use check and no error
    // here: no match simply gives 0.
    std::string want = UpperStr(TrimStr(name).substr(0, 10));
    const auto& fields = cur().fields;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == want) return static_cast<int>(i + 1);
    return 0;
}

// --- visibility --------------------------------------------------------------

bool Engine::evalCondition(const ExprPtr& expr, const RecordTest& fn) {
    // The caller-supplied test runs first and short-circuits. A missing expression counts as true.
    // An evaluation error is recorded, but the evaluated result is still returned.
    if (fn && !fn()) return false;
    if (!expr) return true;
    ExprError error;
    bool holds = evaluateCondition(*expr, exprHost(), error);
    if (error.code != 0) fail(error.code, error.detail);
    return holds;
}

bool Engine::visible(Workarea& wa) {
    // The deletion flag is read from the raw record, so this works before Scatter. Deleted records
    // are hidden only while ignoreDeleted is on.
    if (wa.ignoreDeleted && wa.raw[0] == dbf::kDeletedFlag) return false;
    return (!wa.filter && !wa.filterFn) || evalCondition(wa.filter, wa.filterFn);
}

bool Engine::whileHolds(Workarea& wa) {
    // With neither a while expression nor a while function set, every record is in scope.
    return (!wa.whileCond && !wa.whileFn) || evalCondition(wa.whileCond, wa.whileFn);
}

bool Engine::readAndScatter(uint32_t k) {
    if (!GetDbfRecord(k)) return false;
    Scatter();
    return true;
}

// Record k as the next step of a forward scan in record-number order: from
// the read-ahead window when it holds k, else a new window is read. A record
// this workarea has locked is read from the file alone. Leaves the raw
// record current, not scattered.
bool Engine::readStep(Workarea& wa, uint32_t k) {
    // Out-of-range numbers and records this workarea locks bypass the window. The empty check
    // spares the IsLocked lookup when nothing is locked.
    if (k < 1 || k > wa.recCount || (!wa.lockedRecords.empty() && IsLocked(k))) return GetDbfRecord(k);
    const uint8_t* bytes = wa.ahead.find(k, wa.recordLength, wa.shared());
    // On a miss a new window is read starting at k. If that also yields nothing, the single-record
    // read is the fallback.
    if (!bytes) bytes = wa.ahead.fill(wa.fd, wa.recordOffset(k), k, wa.recCount, wa.recordLength, wa.shared());
    if (!bytes) return GetDbfRecord(k);
    std::memcpy(wa.raw.data(), bytes, wa.recordLength);
    wa.bof = wa.eof = false;
    wa.recNo = k;
    // The transform skips byte 0, so the deletion flag is copied as stored.
    if (wa.readTransform) wa.readTransform(wa.raw.data() + 1, wa.recordLength - 1u);
    return true;
}

// Past the last record: record count + 1, empty fields, both flags set.
void Engine::endCondition(Workarea& wa) {
    wa.recNo = wa.recCount + 1;
    ClearRecord();
    wa.eof = wa.bof = true;
}

bool Engine::runRecoveryHook(Workarea& wa) {
    // The hook fails the call in two cases: when it returns false (a pending error code is kept,
    // else Internal is used), or when it moves the record pointer (Cyclical).
    if (!wa.recoveryHook || wa.recoverySuspended) return true;
    uint32_t before = wa.recNo;
    if (!wa.recoveryHook()) {
        fail(errorCode_ ? errorCode_ : err::Internal, wa.alias);
        return false;
    }
    if (wa.recNo != before) {
        fail(err::Cyclical, wa.alias);
        return false;
    }
    return true;
}

// --- positioning -------------------------------------------------------------

bool Engine::GoTop() {
    clearError();
    if (!checkInUse("GoTop")) return false;
    Workarea& wa = cur();
    refreshCount(wa);
    // An empty table returns success without touching the position or the flags.
    if (wa.recCount == 0) return true;
    const bool natural = !ordered(wa);
    // A new positioning: a shared table reads its records afresh.
    if (wa.shared()) wa.ahead.drop();
    // Caller-supplied tests may look at the decoded values; expressions
    // read the raw record, so only the record that stays is scattered.
    const bool scatterEach = wa.filterFn != nullptr;
    // Natural order steps k by one through the read-ahead window. An index order follows
    // idxFirst/idxNext and reads each record singly. A 0 from the index, or a number past the
    // count, ends the scan.
    uint32_t k = natural ? 1 : idxFirst(wa);
    while (k != 0 && k <= wa.recCount) {
        if (!(natural ? readStep(wa, k) : GetDbfRecord(k))) return false;
        if (scatterEach) Scatter();
        if (visible(wa)) {
            if (!scatterEach) Scatter();
            wa.bof = wa.eof = false;
            return true;
        }
        k = natural ? k + 1 : idxNext(wa);
    }
    endCondition(wa);
    return true;
}

bool Engine::GoBottom() {
    clearError();
    if (!checkInUse("GoBottom")) return false;
    Workarea& wa = cur();
    refreshCount(wa);
    if (wa.recCount == 0) return true;
    // The backward walk reads and scatters every candidate, with no read-ahead. In natural order
    // it runs from recCount down to 1 (k - 1 reaching 0 ends it).
    uint32_t k = ordered(wa) ? idxLast(wa) : wa.recCount;
    while (k != 0 && k <= wa.recCount) {
        if (!readAndScatter(k)) return false;
        if (visible(wa)) {
            wa.bof = wa.eof = false;
            return true;
        }
        k = ordered(wa) ? idxPrior(wa) : k - 1;
    }
    endCondition(wa);
    return true;
}

bool Engine::Go(uint32_t k) {
    clearError();
    if (!checkInUse("GO")) return false;
    Workarea& wa = cur();
    // Only a number beyond the known count rereads the count from the file. This lets GO reach a
    // record appended elsewhere.
    if (k > wa.recCount) refreshCount(wa);
    auto outOfRange = [&] {
        fail(err::BeyondRange, "Invalid record number = " + std::to_string(k) + " Database \"" + wa.alias + "\" [GO]");
        return false;
    };
    // An empty table sets both flags and clears the record, but still reports an error.
    if (wa.recCount == 0) {
        wa.bof = wa.eof = true;
        ClearRecord();
        return outOfRange();
    }
    if (k >= 1 && k <= wa.recCount) {
        wa.bof = wa.eof = false;
        if (!readAndScatter(k)) return false;
        // Syncing the index to the record read makes later idxNext/idxPrior steps continue from
        // here.
        if (ordered(wa)) idxSync(wa);
        return true;
    }
    // Any other k, including 0, leaves the position past the end with only eof set; bof keeps its
    // value.
    wa.recNo = wa.recCount + 1;
    ClearRecord();
    wa.eof = true;
    return outOfRange();
}

bool Engine::SKIP(int n) {
    clearError();
    if (!checkInUse("SKIP")) return false;
    Workarea& wa = cur();
    // The count follows the file when a step reaches past the records known
    // so far (below), so that appends of other workstations are seen.
    if (wa.recCount == 0) refreshCount(wa);
    if (wa.recCount == 0) {
        wa.bof = wa.eof = true;
        fail(err::BeyondRange, "Database \"" + wa.alias + "\" is empty. [SKIP]");
        return false;
    }
    if (n > 0 && wa.eof) {
        fail(err::BeyondRange, "Database \"" + wa.alias + "\" is past EOF. [SKIP]");
        return false;
    }
    if (n == 0) {
        // SKIP(0) rereads and rescatters the current record, which refreshes it after a setting
        // changes. Past the end it only clears the buffer.
        if (wa.eof || wa.recNo < 1 || wa.recNo > wa.recCount) {
            ClearRecord();
            return true;
        }
        return readAndScatter(wa.recNo);
    }
    const bool forward = n > 0;
    const bool natural = !ordered(wa);
    // Anything but a forward step positions anew.
    if (!forward && wa.shared()) wa.ahead.drop();
    // Caller-supplied tests may look at the decoded values; expressions
    // read the raw record, so only the record that stays is scattered.
    const bool scatterEach = wa.filterFn != nullptr || wa.whileFn != nullptr;
    int steps = forward ? n : -n;
    wa.bof = wa.eof = false;
    uint32_t k = wa.recNo;
    // lastGood is the last visible record met. It starts as the current record when that is in
    // range, else 0.
    uint32_t lastGood = (k >= 1 && k <= wa.recCount) ? k : 0;
    bool boundary = false, whileEnded = false, scattered = true;
    while (steps > 0) {
        uint32_t next;
        if (!natural) {
            next = forward ? idxNext(wa) : idxPrior(wa);
            if (next > wa.recCount) refreshCount(wa);
        } else if (forward) {
            if (k >= wa.recCount) refreshCount(wa);
            next = k >= wa.recCount ? 0 : k + 1;
        } else {
            // From a past-end position the first backward step lands on recCount. For example,
            // recNo 6 with recCount 5 gives next = 5. From record 1 the result is 0, which counts
            // as the boundary.
            next = k <= 1 ? 0 : (k > wa.recCount ? wa.recCount : k - 1);
        }
        if (next == 0 || next > wa.recCount) {
            boundary = true;
            break;
        }
        k = next;
        if (!(natural && forward ? readStep(wa, k) : GetDbfRecord(k))) return false;
        // scattered tracks whether the record now in the buffer is decoded. Without caller tests,
        // only the final record is scattered, below.
        scattered = scatterEach;
        if (scatterEach) Scatter();
        if (!whileHolds(wa)) {
            whileEnded = true;
            break;
        }
        // Only visible records use up a step. From record 1, SKIP(2) over visible 2, hidden 3 and
        // visible 4 lands on 4.
        if (visible(wa)) {
            --steps;
            lastGood = k;
        }
    }
    if (!scattered && !boundary) Scatter();
    // When the while condition breaks going forward, the breaking record stays current with eof
    // set. Going backward, the last visible record in scope is restored with bof set; if there was
    // none, the end condition applies.
    if (whileEnded) {
        if (forward) {
            wa.eof = true;
        } else if (lastGood != 0) {
            if (!readAndScatter(lastGood)) return false;
            if (ordered(wa)) idxSync(wa);
            wa.bof = true;
        } else {
            endCondition(wa);
        }
    } else if (boundary) {
        // Running off the end going forward leaves the position past the last record. Running off
        // the start going backward lands on the first visible record via GoTop, with bof then
        // forced on.
        if (forward) {
            wa.recNo = wa.recCount + 1;
            ClearRecord();
            wa.eof = true;
        } else {
            GoTop();
            wa.bof = true;
        }
    }
    return !wa.recoveryHook || runRecoveryHook(wa);
}

// A workarea not in use reads as both eof and bof.
bool Engine::dEOF() { return cur().inUse() ? cur().eof : true; }
bool Engine::dBOF() { return cur().inUse() ? cur().bof : true; }

bool Engine::SetIgnoreDel(bool on) {
    Workarea& wa = cur();
    bool previous = wa.ignoreDeleted;
    wa.ignoreDeleted = on;
    // SKIP(0) reloads the current record under the new setting. The old setting is returned so
    // callers can restore it.
    if (wa.inUse() && wa.recCount > 0) SKIP(0);
    return previous;
}

// --- filter and while conditions ---------------------------------------------

bool Engine::setCondition(ExprPtr& slot, RecordTest& fn, const std::string& expression, const char* tag) {
    // Both slots are cleared first, so a blank expression removes the condition. A failed compile
    // or a non-logical expression also leaves no condition.
    fn = nullptr;
    slot.reset();
    std::string text = TrimStr(expression);
    if (text.empty()) return true;
    ExprPtr e = AssignExpr(text);
    if (!e) return false;
    if (exprType(*e) != ValueType::L) {
        fail(err::FilterNotLogical, "Expression is not logical: " + text + " [" + tag + "]");
        return false;
    }
    slot = std::move(e);
    return true;
}

bool Engine::Set_Filter_To(const std::string& expression) {
    clearError();
    if (!checkInUse("Set_Filter_To")) return false;
    Workarea& wa = cur();
    if (!setCondition(wa.filter, wa.filterFn, expression, "Set_Filter_To")) return false;
    ReestablishConditions();
    return true;
}

bool Engine::Set_While_To(const std::string& expression) {
    clearError();
    if (!checkInUse("Set_While_To")) return false;
    Workarea& wa = cur();
    if (!setCondition(wa.whileCond, wa.whileFn, expression, "Set_While_To")) return false;
    // A record still in range but flagged eof, as left by an ended forward while, is read again.
    // Then bof is cleared and eof is set only when past the count.
    if (wa.recNo >= 1 && wa.recNo <= wa.recCount && wa.eof) readAndScatter(wa.recNo);
    wa.bof = false;
    if (wa.recNo > wa.recCount) wa.eof = true;
    if (ordered(wa)) idxSync(wa);
    ReestablishConditions();
    return true;
}

void Engine::SetFilterFunction(RecordTest test) {
    // Setting a function drops the expression, but unlike Set_Filter_To this does not reposition.
    cur().filter.reset();
    cur().filterFn = std::move(test);
}

void Engine::SetWhileFunction(RecordTest test) {
    cur().whileCond.reset();
    cur().whileFn = std::move(test);
}

bool Engine::IsWhileOn() { return cur().whileCond != nullptr || cur().whileFn != nullptr; }

bool Engine::ReestablishConditions() {
    Workarea& wa = cur();
    // Returns false and stays put when there is nothing to do: not in use, off the records, at
    // eof, or the current record still passes both conditions. Otherwise all locks of the workarea
    // are released, then one step forward is taken. If that step hits eof, the code steps back
    // from the remembered record.
    if (!wa.inUse() || wa.recNo < 1 || wa.recNo > wa.recCount || wa.eof) return false;
    if (whileHolds(wa) && evalCondition(wa.filter, wa.filterFn)) return false;
    releaseAllLocks(wa);
    uint32_t remembered = wa.recNo;
    bool saved = wa.recoverySuspended;
    // The hook is suspended during these internal moves. The previous flag is restored so nested
    // callers keep their own setting.
    wa.recoverySuspended = true;
    SKIP(1);
    if (wa.eof) {
        Go(remembered);
        SKIP(-1);
    }
    wa.recoverySuspended = saved;
    return true;
}

void Engine::SetToBegin() { setToEdge(false); }
void Engine::SetToEnd() { setToEdge(true); }

// The first (last) record in scope: GoTop (GoBottom), or with a while
// condition stepping until it stops and back onto the last record in scope.
void Engine::setToEdge(bool end) {
    Workarea& wa = cur();
    if (!wa.inUse()) return;
    refreshCount(wa);
    if (wa.recCount == 0) {
        wa.bof = wa.eof = true;
        return;
    }
    if (!IsWhileOn()) {
        end ? GoBottom() : GoTop();
        return;
    }
    bool saved = wa.recoverySuspended;
    wa.recoverySuspended = true;
    while (!(end ? wa.eof : wa.bof) && errorCode_ == 0) SKIP(end ? 1 : -1);
    SKIP(end ? -1 : 0);
    wa.recoverySuspended = saved;
}

}  // namespace engine
