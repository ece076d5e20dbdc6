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

// A kind that prints its own layout: "?" previews it, the print button
// prints one copy; `zar`: a printed copy closes the document.
void JelentesBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, bool zar,
                      std::unique_ptr<report::TXReport> (*jelentes)(const TSzamlaForras&));

void BevetelNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);
void RendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);

}  // namespace print
