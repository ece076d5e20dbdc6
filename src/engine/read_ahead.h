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

// Moves the process-wide write generation on; file_io's writes call it.
void noteFileWrite();

}  // namespace engine
