#include "sales/szamla_konyveles.h"

#include "sales/keszlet_konyveles.h"

namespace sales {

std::shared_ptr<documents::TKonyveles> SzamlaKonyveles(const data::TRuntime& runtime) {
    return KeszletKonyveles(runtime, stock::Fajta::Szamla);
}

}  // namespace sales
