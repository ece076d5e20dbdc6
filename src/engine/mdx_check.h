// Consistency check of a production index against its table: every record
// has exactly its key in every tag (unique tags: one entry per distinct key,
// pointing to a record that has it), no extra keys, and keys in order.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

// Checks the index open in the current workarea; returns the problems found
// (empty when all is well). Leaves the current record where it was.
std::vector<std::string> checkIndex(Engine& e);

}  // namespace engine
