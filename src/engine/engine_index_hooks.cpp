// Where the cursor meets the index: the controlling tag's order, or record
// numbers in natural order.
#include "engine/engine.h"
#include "engine/index_state.h"

namespace engine {

// This is true only when an index is open and its controlling tag is not 0.
bool Engine::ordered(const Workarea& wa) const { return wa.index != nullptr && wa.index->order() > 0; }

// These forwarders dereference wa.index without checking it, so each must be called only while an
// index is open, as ordered() confirms.
uint32_t Engine::idxFirst(Workarea& wa) { return wa.index->first(); }
uint32_t Engine::idxLast(Workarea& wa) { return wa.index->last(); }
uint32_t Engine::idxNext(Workarea& wa) { return wa.index->next(); }
uint32_t Engine::idxPrior(Workarea& wa) { return wa.index->prior(); }
void Engine::idxSync(Workarea& wa) { wa.index->sync(); }
bool Engine::idxRemoveKeys(Workarea& wa) { return wa.index->removeKeys(); }
bool Engine::idxInsertKeys(Workarea& wa) { return wa.index->insertKeys(); }

// Does nothing when no index is open. The index is closed before the object is freed.
void Engine::closeIndex(Workarea& wa) {
    if (wa.index) {
        wa.index->close();
        wa.index.reset();
    }
}

bool Engine::Reindex() {
    clearError();
    if (!checkInUse("Reindex")) return false;
    Workarea& wa = cur();
    // With no index open there is nothing to rebuild, and this counts as success.
    if (!wa.index) return true;
    return wa.index->rebuild();
}

}  // namespace engine
