// The five invoice layouts: standard portrait, landscape, dense portrait,
// two-line portrait and the warranty card. Each is built for one run from
// the document's header and items (TSzamlaForras) and returned ready to
// lay out, preview, print or write to PDF; the print font of the settings
// is already applied.
//
// The header's current record is the document; the items source walks its
// items from the first. Bands of the invoices, top to bottom: "fejlec"
// (first page: title, copy labels, seller, customer, the framed terms),
// "kesedelmiSav" (first page, when the settings have a late-payment
// warning), "oszlopfej" (column headings, every page), "tetelek" (one per
// item), "osszesito" (VAT breakdown, totals, storno line, "azaz"),
// "altalanosSav" (the general remark), "alairas" (signatures),
// "MEGJEGYZESSav" (the document's remark), "lablec" (page footer).
#pragma once

#include "print/szamla_forras.h"
#include "report/report.h"

#include <memory>

namespace print {

enum class TSzamlaElrendezes { Allo, Fekvo, Suru, Ketsoros };

std::unique_ptr<report::TXReport> SzamlaJelentes(TSzamlaElrendezes elrendezes, const TSzamlaForras& forras);

// The layout the header's print choices ask for: landscape when ALLO_SZAML
// is off, else dense when SURU is on, two-line when KETSOROS is on, else
// the standard portrait one. A delivery note is standard portrait or
// landscape.
TSzamlaElrendezes ValasztottElrendezes(const report::TXRData& fej, TJelentesMod mod);

// The warranty card of the items whose K_GARJEGY is set.
std::unique_ptr<report::TXReport> Garanciajegy(const TSzamlaForras& forras);

}  // namespace print
