// Printing installed into the kinds that print one report of their own
// (the simple sales kinds, the purchase kinds): "?" previews it and the
// direct print prints one copy. A printed receipt or offer is counted and
// closed; a printed customer order is only counted. No year rule applies.
#pragma once

#include "documents/bizonylat_fajta.h"
#include "print/szamla_forras.h"
#include "report/report.h"

#include <memory>

namespace data {
struct TRuntime;
}

namespace print {

using TJelentesKeszito = std::function<std::unique_ptr<report::TXReport>(const TSzamlaForras&)>;

// The hook of a kind that previews and prints one report: zar, a printed
// copy closes the document.
void JelentesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, bool zar,
                               TJelentesKeszito jelentes);

void NyugtaNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);
void AjanlatNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);
void VevoRendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);

}  // namespace print
