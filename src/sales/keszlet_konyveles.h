// The framework's posting hook over the stock posting service, for any
// sales kind: the kind's lines go to stock::KeszletKonyvelo as that kind
// (the service knows what each kind does to stock: invoices lower the main
// warehouse and write "E" card lines, delivery notes lower it without card
// lines, ...). A storno's negative quantities raise stock again.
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
std::shared_ptr<documents::TKonyveles> KeszletKonyveles(const data::TRuntime& runtime, stock::Fajta fajta);

}  // namespace sales
