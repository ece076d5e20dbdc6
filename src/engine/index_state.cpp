/*
 * Defines the deleter that destroys an IndexState through its virtual destructor.
 */
#include "engine/index_state.h"

#include "engine/workarea.h"

namespace engine {

void IndexStateDeleter::operator()(IndexState* s) const { delete s; }

}  // namespace engine
