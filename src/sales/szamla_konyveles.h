// The stock posting of sales documents: the framework's posting hook over
// the posting service, for the invoice kind (stock-lowering items lower the
// main warehouse, the warehouse line and write "E" card lines; a storno's
// negative quantities raise them).
#pragma once

#include <memory>

#include "documents/konyveles.h"
#include "stock/konyveles.h"

namespace data {
struct TRuntime;
}

namespace sales {

// Posts in the central directory of the run-time settings given (read at
// each posting).
std::shared_ptr<documents::TKonyveles> SzamlaKonyveles(const data::TRuntime& runtime);

}  // namespace sales
