/*
 * Gives the program one shared set of window openers, created on its first use.
 */
#include "app/window_openers.h"

namespace app {

TWindowOpeners& TWindowOpeners::instance() {
    static TWindowOpeners openers;
    return openers;
}

}  // namespace app
