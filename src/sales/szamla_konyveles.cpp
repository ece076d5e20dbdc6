#include "sales/szamla_konyveles.h"

namespace sales {

std::shared_ptr<documents::TKonyveles> SzamlaKonyveles(const data::TRuntime&) { return {}; }

}  // namespace sales
