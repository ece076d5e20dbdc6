// The framework's posting hook over the posting service: a document kind
// hands its lines to KeszletKonyvelo as the kind of posting it names (an
// invoice lowers stock, a goods receipt raises it and updates the prices, a
// supplier order raises the quantity on order, ...).
#pragma once

#include <memory>

#include "documents/konyveles.h"
#include "stock/konyveles.h"

namespace data {
struct TRuntime;
}

namespace stock {

// Posts in the central directory of the run-time settings given, with its
// price multiplier (both read at each posting).
std::shared_ptr<documents::TKonyveles> BizonylatKonyveles(Fajta fajta, const data::TRuntime& runtime);

}  // namespace stock
