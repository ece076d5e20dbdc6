// Appends of an exclusive table held back and written together.
//
// An exclusive open is the promise that no other program writes or reads
// the table meanwhile, so a run of appends may stay in memory and go to the
// file in one write. Within the process every other engine operation, on
// any workarea and in any engine, writes what is held first (the engine
// calls flushHeldAppends at its entry points); a run lasts only as long as
// nothing but appends happens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/status.h"

namespace engine {

struct Workarea;

struct HeldAppends {
    std::vector<uint8_t> bytes;  // records heldFirst, heldFirst + 1, ...
    uint32_t first = 0;
    bool header = false;  // the header's date and count wait too
    uint32_t count(uint16_t recordLength) const {
        return recordLength ? static_cast<uint32_t>(bytes.size() / recordLength) : 0;
    }
};

// Holds the raw record of wa as record k when k continues the held run (or
// starts one) and the run has room; false when the record must be written
// at once (after what is held).
bool holdAppend(Workarea& wa, uint32_t k);
// Writes what wa holds.
Status flushHeld(Workarea& wa);
// Writes what every workarea of the process holds, except `keep` (null: all).
Status flushHeldAppends(const Workarea* keep);
// Whether any workarea of the process holds appends.
bool anyHeldAppends();
// Forgets wa's held records without writing (the workarea is going away).
void dropHeld(Workarea& wa);

}  // namespace engine
