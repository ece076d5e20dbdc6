// The framework's posting hook over the posting service: a document kind
// hands its stored lines and header to KeszletKonyvelo under its own kind
// (stock::Fajta), in the central directory of the run-time settings.
#pragma once

#include <memory>

#include "documents/konyveles.h"
#include "stock/konyveles.h"

namespace data {
struct TRuntime;
}

namespace stock {

// Posts in the central directory of the run-time settings given (read at
// each posting). The framework decides whether a document moves stock, so
// the header's stock flag is passed on as set.
std::shared_ptr<documents::TKonyveles> KeszletKonyveles(Fajta fajta, const data::TRuntime& runtime);

}  // namespace stock
