// Printing installed into the purchase kinds: "?" previews and the direct
// print prints one copy. A printed supplier order is counted and closed; a
// printed receipt stays as it was.
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"
#include "print/szamla_forras.h"
#include "report/report.h"

namespace data {
struct TRuntime;
}

namespace print {

void BevetelNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);
void RendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);

}  // namespace print
