// The semaphore file of a shared indexed table: name.@s@ beside the table.
//
// One 4-byte record:
//   byte 0  workstations that have the table's index open (users)
//   byte 1  active readers (0-127), or 1 while a writer holds the index
//   byte 2  index change counter, +1 (mod 256) each time a writer finishes
//   byte 3  reserved, 0
// The record is protected by a write lock on bytes 1-4 of the semaphore file;
// joining and leaving are serialised by the semaphore guard byte of the table
// file (lock_offsets.h). Read and write requests nest per workarea: only the
// outermost begin and end touch the file. Every user and every active reader
// also holds a read lock of its own byte (lock_offsets.h), so the counts a
// killed program left behind are recognised and dropped (stale()).
#pragma once

#include <cstdint>
#include <string>

#include "engine/status.h"

namespace engine {

class Semaphore {
public:
    // tableFd: the table file (for the guard lock); area: for messages.
    Semaphore(int tableFd, std::string tableFile, int area);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    static std::string fileFor(const std::string& tableFile);
    // Whether a semaphore file is left over from programs that ended
    // abnormally (killed inside the index): no running program holds its
    // user count, or its reader/writer mark. The next user takes it over.
    static bool stale(const std::string& file);

    Status login(bool& changed);   // LOGIN
    Status logout();               // LOGOUT
    Status beginRead(bool& changed);   // INCREAD; changed: another station wrote
    Status endRead();                  // DECREAD
    Status beginWrite(bool& changed);  // LOCKSEMAPHORE
    Status endWrite();                 // UNLOCKSEMAPHORE
    bool joined() const { return fd_ >= 0; }
    const std::string& file() const { return file_; }

    // Pause between lock attempts, and the writer's wait for readers (tests
    // shorten them).
    static int pauseMicros;
    static int writerWaitSeconds;

private:
    Status lockGuard(const char* action);
    void unlockGuard(const char* action, Status& s);
    Status lockRecord(const char* action);
    Status readRecord(uint8_t rec[4], const char* action);
    Status writeRecord(const uint8_t rec[4], const char* action);
    void unlockRecord();
    bool heldByOthers(uint64_t presence) const;

    int tableFd_;
    std::string tableFile_;
    std::string file_;
    int area_;
    int fd_ = -1;
    bool reader_ = false;
    int readNest_ = 0;
    int writeNest_ = 0;
    uint8_t lastCounter_ = 0;
};

}  // namespace engine
