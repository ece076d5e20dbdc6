// Byte ranges of the advisory locks on a table file.
//
// WARNING: these offsets are part of the file-sharing protocol. Every
// workstation that shares a data directory must use the same values; changing
// them lets two programs write the same record at once.
//
//   lock                 start                                      length
//   semaphore guard      B                                          1
//   append lock          B + 1                                      1
//   record k             B + header length + (k - 1) * rec. length  record length
//
// with B = 2^30, far beyond any real data. The index file is locked at byte 0
// (length 1) while a tag header is written back; the memo file at byte 10.
#pragma once

#include <cstdint>

namespace engine::locks {

constexpr uint64_t kBase = 0x40000000;  // 2^30
constexpr uint64_t kSemaphoreGuard = kBase;
constexpr uint64_t kAppendLock = kBase + 1;
constexpr uint64_t kIndexLock = 0;

inline uint64_t recordLockStart(uint16_t headerLength, uint16_t recordLength, uint32_t k) {
    return kBase + headerLength + static_cast<uint64_t>(k - 1) * recordLength;
}

}  // namespace engine::locks
