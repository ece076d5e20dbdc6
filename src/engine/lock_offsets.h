// Byte ranges of the advisory locks on the table, memo, index and semaphore
// files.
//
// WARNING: these offsets are part of the file-sharing protocol. Every
// workstation that shares a data directory must use the same values; changing
// them lets two programs write the same record at once.
//
// Table file (B = 2^30, far beyond any real data):
//   lock                 start                                      length
//   setup lock           B - 1                                      1
//   semaphore guard      B                                          1
//   append lock          B + 1                                      1
//   open lock            B + 2                                      1
//   record k             B + header length + (k - 1) * rec. length  record length
//
// The setup lock (on system.dbf) is held while a program creates the
// defaults of a new data directory (first start, a new demonstration
// business), so that two programs starting at once create them once.
// The open lock is held for as long as the table is open: a read lock by a
// shared open, a write lock by an exclusive one, so an exclusive open and any
// other open of the same table exclude each other. A header is at least 33
// bytes long, so record ranges never reach B + 2.
//
// Other files:
//   index file (.mdx)    byte 0, length 1, while a tag header or the index
//                        header is written back
//   memo file            byte 10, length 1, while the memo file changes
//   semaphore (.@s@)     bytes 1-4, while its record is read and written
//                        byte 8, read lock, by every user from login to
//                        logout
//                        byte 9, read lock, by every active reader
//
// The two read locks tell the counts of the semaphore record that belong to
// running programs from those a killed one left behind: a count without a
// lock behind it is stale.
//
// All locks belong to the open file (open-file-description locks), not to
// the process: closing one of several opens of a file keeps the others'
// locks, and two opens in one process exclude each other like two
// workstations.
#pragma once

#include <cstdint>

namespace engine::locks {

constexpr uint64_t kBase = 0x40000000;  // 2^30
constexpr uint64_t kSetupLock = kBase - 1;
constexpr uint64_t kSemaphoreGuard = kBase;
constexpr uint64_t kAppendLock = kBase + 1;
constexpr uint64_t kOpenLock = kBase + 2;
constexpr uint64_t kIndexLock = 0;
constexpr uint64_t kMemoLock = 10;
constexpr uint64_t kSemaphoreRecord = 1;
constexpr uint64_t kSemaphoreRecordLength = 4;
constexpr uint64_t kSemaphoreUsers = 8;
constexpr uint64_t kSemaphoreReaders = 9;

inline uint64_t recordLockStart(uint16_t headerLength, uint16_t recordLength, uint32_t k) {
    return kBase + headerLength + static_cast<uint64_t>(k - 1) * recordLength;
}

}  // namespace engine::locks
