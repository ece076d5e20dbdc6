/*
 * Keeps, for each workarea, one contiguous run of appended raw records in memory. It also keeps a
 * process-wide list of the workareas holding such a run, so that flushHeldAppends can write them
 * all before other operations. holdAppend puts a workarea on the list when its run starts.
 * flushHeld and dropHeld both clear the run and take the workarea off the list.
 */
#include "engine/held_appends.h"

#include <algorithm>

#include "engine/file_io.h"
#include "engine/workarea.h"

namespace engine {
namespace {

constexpr size_t kHeldLimit = 256 * 1024;

// The workareas holding appends, process-wide (tests run several engines).
std::vector<Workarea*>& holders() {
    static std::vector<Workarea*> list;
    return list;
}

}  // namespace

bool anyHeldAppends() { return !holders().empty(); }

bool holdAppend(Workarea& wa, uint32_t k) {
    HeldAppends& h = wa.held;
    // The limit is checked before the record is added, so a run can pass 256 KiB by one record.
    if (!wa.exclusive || wa.readOnly || h.bytes.size() >= kHeldLimit) return false;
    // Example: with recordLength 100, first 7 and 300 bytes held, count is 3, so only k = 10
    // extends the run.
    if (!h.bytes.empty() && k != h.first + h.count(wa.recordLength)) return false;
    if (h.bytes.empty()) {
        h.first = k;
        holders().push_back(&wa);
    }
    h.bytes.insert(h.bytes.end(), wa.raw.begin(), wa.raw.end());
    return true;
}

Status flushHeld(Workarea& wa) {
    HeldAppends& h = wa.held;
    if (h.bytes.empty()) return {};
    int rc = writeFully(wa.fd, h.bytes.data(), h.bytes.size(), wa.recordOffset(h.first));
    // When flagged, the seven header bytes from offset 1 are rewritten from wa.header after the
    // records.
    if (rc == 0 && h.header) rc = writeFully(wa.fd, wa.header + 1, 7, 1);
    // Dropped even when a write failed, so those records are not retried.
    dropHeld(wa);
    if (rc != 0) return {static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [Replace/Append/PutDbfRecord]"};
    return {};
}

void dropHeld(Workarea& wa) {
    wa.held.bytes.clear();
    wa.held.header = false;
    auto& list = holders();
    list.erase(std::remove(list.begin(), list.end(), &wa), list.end());
}

Status flushHeldAppends(const Workarea* keep) {
    Status result;
    // Flushing removes entries: work on a copy.
    std::vector<Workarea*> list = holders();
    for (Workarea* wa : list) {
        if (wa == keep) continue;
        Status s = flushHeld(*wa);
        // Keeps the first failure but still flushes the remaining workareas.
        if (result && !s) result = s;
    }
    return result;
}

}  // namespace engine
