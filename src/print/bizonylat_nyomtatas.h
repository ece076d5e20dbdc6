// Printing installed into a document kind: the print buttons of its list
// window call the print operations of print/nyomtatas.h.
#pragma once

#include "documents/bizonylat_fajta.h"
#include "print/szallito_jelentes.h"
#include "print/szamla_forras.h"

namespace data {
struct TRuntime;
}

namespace print {

// Sets the kind's print hook. rt: the settings to print with (nullptr: the
// program's run-time settings at the time of printing); mod: what "?" and
// the printer print (delivery notes print as delivery notes).
void NyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr,
                       TJelentesMod mod = TJelentesMod::Szamla);

// The advance invoice's printing: the invoice layouts with its own title
// and VAT rows (print::ElolegJellemzok).
void ElolegNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);

// Printing with the delivery note's layouts (print/szallito_jelentes.h),
// in the words of e: delivery notes, and the kinds that print like them.
void SzallitoNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr,
                               const TSzallitoElrendezes& e = {});

}  // namespace print
