// Memo files: the texts of memo fields, outside the table.
//
// The format follows the table's version byte:
//
//   0x8B, 0x8C  .dbt  block format. Block n starts at n * block size; block 0
//                     is the header:
//                       0  4  first free block (end of file in blocks when no
//                             freed chunk exists)
//                       4  4  zero
//                       8  8  table name without directory and extension,
//                             NUL-padded
//                       16 2  zero;  18 1  2;  19 1  1
//                       20 2  block size in bytes (512)
//                       22 2  zero
//                       32 4  running count of released blocks
//                     A new file is exactly 24 bytes. A memo occupies whole
//                     blocks: FF FF 08 00, then (length + 8) as 32-bit, then
//                     the text. A block without that mark holds a text that
//                     ends at the first 0x1A.
//   0xF5        .fpt  FoxPro style: first free block at 0 and block size at 6,
//                     both big-endian; a new file is 512 bytes. Each memo:
//                     type (1) and length, big-endian 32-bit, then the text.
//   0x83        .dbt  legacy: 512-byte blocks; next free block at 0; a new
//                     file is the 512-byte header and one 0x1A. A memo has no
//                     header and ends at the first 0x1A.
//
// In the record, the block number is 10 decimal digits right-aligned; 0 or
// blanks mean no memo. In shared mode every change holds a write lock on byte
// 10 of the memo file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/lock_offsets.h"
#include "engine/status.h"

namespace engine {

enum class MemoType : uint8_t { Legacy = 0x83, Block = 0x8B, Block8C = 0x8C, FoxPro = 0xF5 };

constexpr uint32_t kLegacyBlockSize = 512;
constexpr uint32_t kBlockMemoHeaderSize = 24;
constexpr uint32_t kMemoItemHeaderSize = 8;  // FF FF 08 00 + length, or FoxPro type + length
constexpr uint64_t kMemoLockOffset = locks::kMemoLock;
constexpr uint32_t kMaxMemoPiece = 32767;
constexpr int kMemoLockAttempts = 11;

// One open stream on a memo.
struct BlobDescriptor {
    bool active = false;
    bool writing = false;
    int field = 0;          // the memo field it belongs to
    uint32_t block = 0;     // block number of the memo
    uint64_t dataStart = 0; // file offset of the text
    int64_t length = -1;    // -1 while not recorded
    uint64_t position = 0;  // from the start of the text
    uint64_t written = 0;   // bytes written by a write stream
};

struct MemoState {
    int fd = -1;
    std::string fileName;
    uint8_t type = 0x8B;  // the table's version byte (memo format)
    uint32_t blockSize = 512;
    bool locked = false;
    BlobDescriptor blob;

    bool open() const { return fd >= 0; }
};

// Memo type of a table version byte: 0x83, 0x8B, 0x8C or 0xF5; anything else
// gives the default block format.
uint8_t memoTypeOfVersion(uint8_t version, uint8_t defaultType);
// ".dbt" or ".fpt".
const char* memoExtension(uint8_t memoType);

// Writes a new empty memo file. baseName (without directory and extension)
// goes into the block-format header.
Status writeEmptyMemoFile(const std::string& fileName, uint8_t type, uint32_t blockSize,
                          const std::string& baseName);

// Opens a memo file and reads its block size.
Status openMemoFile(MemoState& memo, const std::string& fileName, uint8_t type, bool readOnly);

// Reads the whole text of the memo at block (empty for block 0). The length
// recorded in a memo header is never trusted beyond the end of the file.
Status readMemoText(const MemoState& memo, uint32_t block, std::string& out);

// Starts a read stream: finds the start and, when recorded, the length.
Status beginMemoRead(const MemoState& memo, uint32_t block, BlobDescriptor& blob);
// Reads up to n bytes at the stream position; returns the count in got.
Status readMemoStream(const MemoState& memo, BlobDescriptor& blob, char* buf, size_t n, size_t& got);
// Length of the memo, reading up to its 0x1A when no length is recorded.
Status memoLength(const MemoState& memo, BlobDescriptor& blob, uint64_t& length);

// Write stream: the new memo goes to the end of the file (padded to blocks).
Status beginMemoWrite(MemoState& memo, BlobDescriptor& blob);
Status writeMemoStream(MemoState& memo, BlobDescriptor& blob, const char* buf, size_t n);
// Writes the memo header and the file header's first free block.
Status finishMemoWrite(MemoState& memo, BlobDescriptor& blob);

// Appends a whole text as a new memo; returns its block number.
Status appendMemoText(MemoState& memo, const std::string& text, uint32_t& block);

}  // namespace engine
