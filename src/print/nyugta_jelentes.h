// The receipt ("Nyugta", portrait): the title, the copy labels, the
// seller, a framed row with the date and the receipt's number, the items
// under the invoice's column headings, "A nyugta értéke" with the gross
// total rounded to forints, the amount in words ("azaz  " + words +
// "  00/100 Ft"), a signature line "Aláirás" and the identification line.
#pragma once

#include "print/szamla_forras.h"
#include "report/report.h"

#include <memory>

namespace print {

std::unique_ptr<report::TXReport> NyugtaJelentes(const TSzamlaForras& forras);

}  // namespace print
