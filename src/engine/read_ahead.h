// Records read ahead for forward scans: one read of 64 KB serves the next
// several hundred steps of a SKIP loop; on an exclusive table a scan that
// goes on reads larger windows, up to 128 KB.
//
// A window is only ever used for steps forward in record-number order, and
// never for a record this workarea has locked (that one is read from the
// file, so what is seen under a lock is what the file holds). Any write to
// a file through the engine, in any workarea of the process, makes every
// window stale. On a shared table a window also goes stale after about ten
// milliseconds and is dropped by every positioning other than a forward
// step, so a reader still sees the records other workstations committed
// when it positions again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class ReadAhead {
public:
    // The bytes of record k when a good window holds them, else nullptr.
    const uint8_t* find(uint32_t k, uint16_t recordLength, bool shared) const;
    // Reads records k .. at most last from the file (offset: where record k
    // starts) and returns the bytes of record k; nullptr when not even
    // record k could be read whole.
    const uint8_t* fill(int fd, uint64_t offset, uint32_t k, uint32_t last, uint16_t recordLength, bool shared);
    void drop() { count_ = 0; }

private:
    std::vector<uint8_t> bytes_;
    uint32_t first_ = 0, count_ = 0;
    uint32_t lastCount_ = 0;  // records of the last window read, kept by drop()
    size_t windowBytes_ = 0;
    uint64_t generation_ = 0;
    int64_t readAtMs_ = 0;
};

// Blocks of an exclusive table's file kept for reads at any position (a
// find, a Go): no one else writes a file held exclusively, and any write
// to a file through the engine makes every block stale, as it does the
// windows. At most 32 MB are kept; past that the cache starts again.
class BlockCache {
public:
    // Copies n bytes at offset into out, from kept blocks or blocks read
    // now; false when the file does not hold them all (the caller then
    // reads the file itself and reports what went wrong).
    bool read(int fd, uint8_t* out, size_t n, uint64_t offset);
    void clear() { blocks_.clear(); }

private:
    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;  // bytes the file held (the last block may be short)
    };
    const Block* block(int fd, uint64_t index);
    std::unordered_map<uint64_t, Block> blocks_;
    uint64_t generation_ = 0;
};

// Moves the process-wide write generation on; file_io's writes call it.
void noteFileWrite();

}  // namespace engine
