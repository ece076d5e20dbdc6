#include "sales/szamla_konyveles.h"

#include "stock/bizonylat_konyveles.h"

namespace sales {

std::shared_ptr<documents::TKonyveles> SzamlaKonyveles(const data::TRuntime& runtime) {
    return stock::BizonylatKonyveles(stock::Fajta::Szamla, runtime);
}

}  // namespace sales
