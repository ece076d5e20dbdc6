// Append and record locks of the current workarea.
#include <unistd.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/lock_offsets.h"

namespace engine {

// Each round makes lockRetries + 1 attempts, pausing lockPauseMs before every attempt after the
// first. With 2 retries and 100 ms, that is 3 attempts and 200 ms of pauses. After a failed round,
// the lockFailed callback decides: true starts another full round, while false, or no callback,
// gives up.
bool Engine::lockAttempt(int fd, uint64_t start, uint64_t len) {
    for (;;) {
        for (int attempt = 0; attempt <= settings.lockRetries; ++attempt) {
            if (attempt > 0 && settings.lockPauseMs > 0) ::usleep(static_cast<useconds_t>(settings.lockPauseMs) * 1000);
            if (fileIo().lock(fd, start, len) == 0) return true;
        }
        if (!settings.lockFailed || !settings.lockFailed()) return false;
    }
}

bool Engine::ALock() {
    clearError();
    if (!checkInUse("ALock")) return false;
    Workarea& wa = cur();
    // Append and record locks exclude each other. While record locks are held, ALock fails without
    // recording an error. On an exclusive table only the state changes.
    if (wa.lockKind == LockKind::Append) return true;
    if (wa.lockKind == LockKind::Records) return false;
    if (wa.shared() && !lockAttempt(wa.fd, locks::kAppendLock, 1)) return false;
    wa.lockKind = LockKind::Append;
    return true;
}

bool Engine::RLock() {
    clearError();
    if (!checkInUse("RLock")) return false;
    Workarea& wa = cur();
    if (wa.lockKind == LockKind::Append) return false;
    // Locking an already locked record succeeds without adding a second entry.
    if (IsLocked(wa.recNo)) return true;
    // A limit of 0 means no limit.
    if (settings.maxRecordLocks > 0 && wa.lockedRecords.size() >= settings.maxRecordLocks) {
        fail(err::BeyondRange, "Morvan record lock limit exceeded [RLock]");
        return false;
    }
    if (wa.shared() &&
        !lockAttempt(wa.fd, locks::recordLockStart(wa.headerLength, wa.recordLength, wa.recNo), wa.recordLength))
        return false;
    // New locks go to the front, so the front holds the newest lock and the back the oldest.
    // UnlockRec uses this order for −2 and −1.
    wa.lockedRecords.insert(wa.lockedRecords.begin(), wa.recNo);
    wa.lockKind = LockKind::Records;
    return true;
}

bool Engine::IsLocked(uint32_t k) {
    const auto& list = cur().lockedRecords;
    return std::find(list.begin(), list.end(), k) != list.end();
}

namespace {

// Releases one record's range; a refused unlock leaves its code behind.
int unlockRecord(const Workarea& wa, uint32_t k) {
    // Exclusive tables hold no file ranges, so there is nothing to release.
    if (!wa.shared()) return 0;
    return fileIo().unlock(wa.fd, locks::recordLockStart(wa.headerLength, wa.recordLength, k), wa.recordLength);
}

}  // namespace

// k = −3 releases every record lock and succeeds even when none is held. −1 releases the oldest
// lock, −2 the newest, and a positive k that record. Any other value, or a record that is not
// locked, is an error.
bool Engine::UnlockRec(int64_t k) {
    Workarea& wa = cur();
    auto& list = wa.lockedRecords;
    std::vector<uint32_t> release;
    if (k == -3) {
        release = list;
    } else if (k == -1 && !list.empty()) {
        release.push_back(list.back());
    } else if (k == -2 && !list.empty()) {
        release.push_back(list.front());
    } else if (k > 0 && IsLocked(static_cast<uint32_t>(k))) {
        release.push_back(static_cast<uint32_t>(k));
    }
    if (release.empty() && k != -3) {
        errorCode_ = err::InvalidParameter;
        errorDetail_ = "Record not locked. [UnlockRec(" + std::to_string(k) + ")]";
        return false;
    }
    bool ok = true;
    for (uint32_t r : release) {
        int rc = unlockRecord(wa, r);
        if (rc != 0) {
            errorCode_ = static_cast<uint16_t>(rc);
            ok = false;
        }
        // Each entry leaves the list even when its unlock was refused; the refusal shows only in
        // errorCode_.
        list.erase(std::find(list.begin(), list.end(), r));
    }
    // The lock kind returns to None only when the last record lock is gone.
    if (list.empty() && wa.lockKind == LockKind::Records) wa.lockKind = LockKind::None;
    return ok;
}

void Engine::releaseAllLocks(Workarea& wa) {
    if (!wa.inUse()) return;
    if (wa.lockKind == LockKind::Append && wa.shared()) {
        int rc = fileIo().unlock(wa.fd, locks::kAppendLock, 1);
        if (rc != 0) errorCode_ = static_cast<uint16_t>(rc);
    }
    // Every range is tried even after a refusal. The last refusal's code is what remains, and the
    // list is cleared regardless.
    for (uint32_t r : wa.lockedRecords) {
        int rc = unlockRecord(wa, r);
        if (rc != 0) errorCode_ = static_cast<uint16_t>(rc);
    }
    wa.lockedRecords.clear();
    wa.lockKind = LockKind::None;
}

// Releasing the locks after a write never hides the write's own error: the
// last error is kept, and a refused release is reported only when nothing
// failed before it.
bool Engine::Unlock() {
    if (!cur().inUse()) return checkInUse("UnLock");
    const uint16_t earlier = errorCode_;
    errorCode_ = 0;
    releaseAllLocks(cur());
    // For example, with an earlier code of 5 and a clean release, this returns true and errorCode_
    // stays 5.
    const bool released = errorCode_ == 0;
    if (earlier != 0) errorCode_ = earlier;
    return released;
}

}  // namespace engine
