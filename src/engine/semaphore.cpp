/*
 * Coordinates the workstations that share one table's index through a four-byte record at the
 * start of the semaphore file, using byte-range locks on that file and on the table file. login
 * and logout run under the one-byte guard lock of the table file and then under the record lock,
 * and adjust the user count; the begin and end calls for reads and writes nest per object, and
 * only the outermost pair reads and rewrites the record. A writer keeps the record lock from
 * beginWrite until endWrite, so readers wait in lockRecord meanwhile. Shared presence locks on the
 * users and readers bytes let heldByOthers tell live counts from counts left by killed programs.
 * Calls go login, then balanced begin/end pairs, then logout; while no file is open (fd_ < 0) the
 * begin and end calls succeed without touching anything.
 */
#include "engine/semaphore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/date_text.h"
#include "engine/errors.h"
#include "engine/file_io.h"
#include "engine/lock_offsets.h"

namespace engine {

// Both settings are static, so every Semaphore in the process uses the same values.
int Semaphore::pauseMicros = 10000;  // 1001 attempts take about ten seconds
int Semaphore::writerWaitSeconds = 100;

namespace {

// One first try plus 1000 retries, each retry preceded by a pauseMicros sleep; lockGuard and
// lockRecord both use this count.
constexpr int kAttempts = 1001;
constexpr uint64_t kRecordStart = locks::kSemaphoreRecord;
constexpr uint64_t kRecordLength = locks::kSemaphoreRecordLength;
constexpr uint64_t kUsers = locks::kSemaphoreUsers;
constexpr uint64_t kReaders = locks::kSemaphoreReaders;

// Compares the local calendar date of the file's modification time with today(); tm_year counts
// from 1900 and tm_mon from 0, hence the +1900 and +1. A negative time counts as not today, so
// login then recreates the file from zero.
bool modifiedToday(const std::string& file) {
    time_t m = fileIo().modified(file);
    if (m < 0) return false;
    std::tm mt {};
    localtime_r(&m, &mt);
    CivilDate now = today();
    return mt.tm_year + 1900 == now.year && mt.tm_mon + 1 == now.month && mt.tm_mday == now.day;
}

}  // namespace

Semaphore::Semaphore(int tableFd, std::string tableFile, int area)
    : tableFd_(tableFd), tableFile_(std::move(tableFile)), file_(fileFor(tableFile_)), area_(area) {}

Semaphore::~Semaphore() {
    if (fd_ >= 0) fileIo().close(fd_);
}

// A dot before the last slash belongs to a directory name, so then the whole path is the stem:
// "/d/cikk.dbf" gives "/d/cikk.@s@", and "/d.x/cikk" gives "/d.x/cikk.@s@".
std::string Semaphore::fileFor(const std::string& tableFile) {
    size_t slash = tableFile.find_last_of('/');
    size_t dot = tableFile.rfind('.');
    std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? tableFile
                                                                                                : tableFile.substr(0, dot);
    return stem + ".@s@";
}

// Returns an ok Status (code 0) as soon as one attempt gets the guard byte; otherwise fails with
// err::Semaphore naming the action.
Status Semaphore::lockGuard(const char* action) {
    for (int i = 0; i < kAttempts; ++i) {
        if (i > 0) ::usleep(static_cast<useconds_t>(pauseMicros));
        if (fileIo().lock(tableFd_, locks::kSemaphoreGuard, 1) == 0) return {};
    }
    return {err::Semaphore, "Cannot lock database for: " + file_ + " Action=" + action + " [Database Semaphore]"};
}

// The unlock result replaces s only while s is still ok, so an earlier error is the one reported;
// a failing rc itself becomes the status code.
void Semaphore::unlockGuard(const char* action, Status& s) {
    (void)action;
    int rc = fileIo().unlock(tableFd_, locks::kSemaphoreGuard, 1);
    if (rc != 0 && s)
        s = {static_cast<uint16_t>(rc),
             "Error attempting to UNLOCK file " + tableFile_ + " in Workarea " + std::to_string(area_)};
}

// Same retry scheme as lockGuard, but on the record range of the semaphore file; the message
// carries the result code of the last attempt.
Status Semaphore::lockRecord(const char* action) {
    int rc = 0;
    for (int i = 0; i < kAttempts; ++i) {
        if (i > 0) ::usleep(static_cast<useconds_t>(pauseMicros));
        rc = fileIo().lock(fd_, kRecordStart, kRecordLength);
        if (rc == 0) return {};
    }
    return {err::Semaphore, "10 second timeout: Cannot lock index semaphore file: " + file_ + " " + action +
                                "\r\nPossible cause: Network lock limit exceeded\r\n Lock result code: " +
                                std::to_string(rc)};
}

void Semaphore::unlockRecord() { fileIo().unlock(fd_, kRecordStart, kRecordLength); }

// Whether a running program (another open of the file) holds the presence
// lock of a role. When the answer is unknown it is taken as yes: a count is
// never dropped on a guess.
bool Semaphore::heldByOthers(uint64_t presence) const { return fileIo().lockedByOthers(fd_, presence, 1) != 0; }

// The record is always the first 4 bytes of the file, at offset 0.
Status Semaphore::readRecord(uint8_t rec[4], const char* action) {
    if (readFully(fd_, rec, 4, 0) != 0) return {err::Semaphore, "Cannot read: " + file_ + " " + action};
    return {};
}

Status Semaphore::writeRecord(const uint8_t rec[4], const char* action) {
    if (writeFully(fd_, rec, 4, 0) != 0) return {err::Semaphore, "Cannot write to: " + file_ + " " + action};
    return {};
}

// changed is only ever reset here. An existing file is reused only if it was modified today;
// otherwise the file is created and a zero record is written. lastCounter_ is seeded from byte 2,
// so the first beginRead reports only writes made after joining.
Status Semaphore::login(bool& changed) {
    changed = false;
    Status s = lockGuard("LOGIN");
    if (!s) return s;
    if (fileIo().exists(file_) && modifiedToday(file_)) {
        fd_ = fileIo().open(file_, false);
        if (fd_ < 0) s = {err::Semaphore, "Cannot open: " + file_ + " LOGIN"};
    } else {
        // Missing, or left over from an earlier day: start again from zero.
        fd_ = fileIo().create(file_);
        const uint8_t zero[4] = {0, 0, 0, 0};
        if (fd_ < 0) s = {err::Semaphore, "Cannot open/create: " + file_ + " LOGIN"};
        else if (writeFully(fd_, zero, 4, 0) != 0)
            s = {err::Semaphore, "Cannot write to: " + file_ + " Action=LOGIN [Database Semaphore]"};
    }
    // The record lock is taken only once the file is open and any new zero record has been
    // written.
    if (s) s = lockRecord("LOGIN");
    if (s) {
        uint8_t rec[4];
        s = readRecord(rec, "LOGIN");
        // A file cut short by a program killed while creating it.
        if (!s && !heldByOthers(kUsers)) {
            std::fill(rec, rec + 4, 0);
            s = {};
        }
        if (s) {
            // Counts with no running user behind them were left by programs
            // that ended abnormally: the file is taken over from zero.
            if (!heldByOthers(kUsers)) rec[0] = rec[1] = 0;
            ++rec[0];
            s = writeRecord(rec, "LOGIN");
            lastCounter_ = rec[2];
        }
        // This shared lock on the users byte is the presence mark that heldByOthers and stale()
        // look for; it is kept while the file stays open.
        if (s && fileIo().lockShared(fd_, kUsers, 1) != 0) s = {err::Semaphore, "Cannot lock: " + file_ + " LOGIN"};
        unlockRecord();
    }
    // On any failure the file is closed and fd_ reset, so joined() is false and later begin and
    // end calls do nothing.
    if (!s && fd_ >= 0) {
        fileIo().close(fd_);
        fd_ = -1;
    }
    unlockGuard("LOGIN", s);
    return s;
}

// Returns false when the file cannot be opened. It is stale when no other program holds the users
// byte, or when byte 1 is nonzero with neither a reader presence lock nor the record range held by
// others. An unreadable record leaves rec zero and readable false, so only the users test decides.
bool Semaphore::stale(const std::string& file) {
    const int fd = fileIo().open(file, true);
    if (fd < 0) return false;
    uint8_t rec[4] = {0, 0, 0, 0};
    const bool readable = readFully(fd, rec, 4, 0) == 0;
    const bool users = fileIo().lockedByOthers(fd, kUsers, 1) != 0;
    const bool readers = fileIo().lockedByOthers(fd, kReaders, 1) != 0;
    const bool writer = fileIo().lockedByOthers(fd, kRecordStart, kRecordLength) != 0;
    fileIo().close(fd);
    // Every running user holds its lock; a reader or writer mark needs a
    // running reader or the writer's record lock behind it.
    return !users || (readable && rec[1] != 0 && !readers && !writer);
}

// Does nothing if never joined. The reader count drops only while this object is still counted as
// a reader. Neither count goes below zero. The file is removed only when this was the last user
// (count reaches 0, or no other program holds the users byte) and every step succeeded. The nest
// counts and reader_ are cleared whatever the status.
Status Semaphore::logout() {
    if (fd_ < 0) return {};
    Status s = lockGuard("LOGOUT");
    if (!s) return s;
    bool last = false;
    s = lockRecord("LOGOUT");
    if (s) {
        uint8_t rec[4];
        s = readRecord(rec, "LOGOUT");
        if (s) {
            if (reader_ && rec[1] > 0) --rec[1];
            if (rec[0] > 0) --rec[0];
            last = rec[0] == 0 || !heldByOthers(kUsers);
            s = writeRecord(rec, "LOGOUT");
        }
        unlockRecord();
    }
    fileIo().close(fd_);
    fd_ = -1;
    reader_ = false;
    readNest_ = writeNest_ = 0;
    if (s && last) fileIo().remove(file_);
    unlockGuard("LOGOUT", s);
    return s;
}

// When the call returns early, readNest_ has still been raised (except with no file), so endRead
// stays balanced. Inside a write only the count changes, since the writer's record lock already
// keeps other writers out.
Status Semaphore::beginRead(bool& changed) {
    changed = false;
    if (fd_ < 0 || readNest_++ > 0 || writeNest_ > 0) return {};
    // The reader's presence lock comes before its count and goes after it.
    if (fileIo().lockShared(fd_, kReaders, 1) != 0)
        return {err::Semaphore, "Cannot lock: " + file_ + " INCREAD"};
    Status s = lockRecord("INCREAD");
    if (!s) {
        fileIo().unlock(fd_, kReaders, 1);
        return s;
    }
    uint8_t rec[4];
    s = readRecord(rec, "INCREAD");
    if (s) {
        // Capped at 127, the header's range: further readers leave the byte at 127.
        if (rec[1] < 127) ++rec[1];
        s = writeRecord(rec, "INCREAD");
        reader_ = s.ok();
        // For example, lastCounter_ 4 while another station finished a write, so byte 2 is now 5:
        // changed is true and lastCounter_ becomes 5.
        changed = rec[2] != lastCounter_;
        lastCounter_ = rec[2];
    }
    unlockRecord();
    // If counting failed, the presence lock is dropped too, so no uncounted reader keeps it.
    if (!reader_) fileIo().unlock(fd_, kReaders, 1);
    return s;
}

// With no file, or inside a write, only the nest count drops. Only the outermost end of a counted
// read touches the record, and the presence lock is released after the count is lowered, the
// reverse of beginRead.
Status Semaphore::endRead() {
    if (fd_ < 0 || writeNest_ > 0) {
        if (readNest_ > 0) --readNest_;
        return {};
    }
    if (readNest_ == 0)
        return {err::Internal, "Unbalanced IncRead/DecRead for semaphore file: " + file_ + " DECREAD"};
    if (--readNest_ > 0 || !reader_) return {};
    Status s = lockRecord("DECREAD");
    if (!s) return s;
    uint8_t rec[4];
    s = readRecord(rec, "DECREAD");
    if (s) {
        if (rec[1] > 0) --rec[1];
        s = writeRecord(rec, "DECREAD");
    }
    reader_ = false;
    unlockRecord();
    fileIo().unlock(fd_, kReaders, 1);
    return s;
}

// Loops: take the record lock, read byte 1, and break while still holding the lock once it is 0;
// otherwise release so readers can finish, give up after writerWaitSeconds of steady-clock time,
// and sleep. Each lockRecord may itself take about ten seconds. On success the lock stays held
// until endWrite.
Status Semaphore::beginWrite(bool& changed) {
    changed = false;
    if (fd_ < 0 || writeNest_++ > 0) return {};
    auto start = std::chrono::steady_clock::now();
    uint8_t rec[4];
    for (;;) {
        Status s = lockRecord("LOCKSEMAPHORE");
        if (!s) {
            --writeNest_;
            return s;
        }
        s = readRecord(rec, "LOCKSEMAPHORE");
        // Readers, or a writer, that no running program stands behind were
        // killed inside the index: their mark does not hold anyone up. (A
        // running writer holds the record lock taken above.)
        if (s && rec[1] != 0 && !heldByOthers(kReaders)) rec[1] = 0;
        if (s && rec[1] == 0) break;
        unlockRecord();
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(writerWaitSeconds)) {
            --writeNest_;
            return {err::Semaphore, std::to_string(writerWaitSeconds) + " second timeout, cannot read: " + file_ +
                                        "\r\nPossible cause: Other user's program has terminated abnormally.\r\n"
                                        "Cure: Log all users of this application off the network,\r\nthen delete " +
                                        file_};
        }
        ::usleep(static_cast<useconds_t>(pauseMicros));
    }
    // changed is decided before byte 1 is set to 1, the writer's mark.
    changed = rec[2] != lastCounter_;
    lastCounter_ = rec[2];
    rec[1] = 1;
    Status s = writeRecord(rec, "LOCKSEMAPHORE");
    // A failed write releases the record lock and undoes the nesting, so no endWrite is expected.
    if (!s) {
        unlockRecord();
        --writeNest_;
    }
    return s;
}

// Relies on the record lock held since beginWrite, so it does not lock again. The counter wraps as
// a uint8_t (255 becomes 0). Storing it in lastCounter_ keeps this station's next beginRead from
// reporting its own write as a change.
Status Semaphore::endWrite() {
    if (fd_ < 0) {
        if (writeNest_ > 0) --writeNest_;
        return {};
    }
    if (writeNest_ == 0)
        return {err::Internal, "Unbalanced Lock/Unlock for semaphore file: " + file_ + " UNLOCKSEMAPHORE"};
    if (--writeNest_ > 0) return {};
    uint8_t rec[4];
    Status s = readRecord(rec, "UNLOCKSEMAPHORE");
    if (s) {
        ++rec[2];
        rec[1] = 0;
        s = writeRecord(rec, "UNLOCKSEMAPHORE");
        lastCounter_ = rec[2];
    }
    unlockRecord();
    return s;
}

}  // namespace engine
