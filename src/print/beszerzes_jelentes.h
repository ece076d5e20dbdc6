// The printed purchase documents: the goods receipt ("Bevételezés") and the
// order to a supplier ("Megrendelés beszállitó felé", portrait or
// landscape). The own company is the buyer ("Vevő adatai:", from the
// run-time settings) and the supplier of the header the seller ("Eladó
// adatai"); the items, the VAT breakdown, the totals and the signatures
// are the invoice's blocks.
#pragma once

#include <memory>

#include "print/szamla_forras.h"
#include "report/report.h"

namespace print {

std::unique_ptr<report::TXReport> BevetelJelentes(const TSzamlaForras& forras);
// Portrait when the header's ALLO_SZAML is set, landscape otherwise.
std::unique_ptr<report::TXReport> RendelesJelentes(const TSzamlaForras& forras);

}  // namespace print
