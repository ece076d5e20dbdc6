// The printed production documents: the product sheet ("Gyártási lap") and
// the assembly and disassembly documents ("Termék legyártása", "Termék
// bontása"), which share one layout. The parts print in the columns of the
// goods receipt with the part's article number first (on the sheet after
// its VTSZ); the summary gives the product's cost, its VAT and the gross
// total with the VAT breakdown at 0, 5, 12, 15 and 25 %, then the
// signatures "Kiállította" and "Ellenörizte".
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"
#include "print/szamla_forras.h"
#include "report/report.h"

namespace data {
struct TRuntime;
}

namespace print {

// The owner, the product with the quantity made or taken apart and the
// header's remark (DCSEKKSZAM), the number and the date.
std::unique_ptr<report::TXReport> GyartasJelentes(const TSzamlaForras& forras);
std::unique_ptr<report::TXReport> BontasJelentes(const TSzamlaForras& forras);
// The date and number of the sheet, the product, the parts, the cost with
// the gross total in words, the owner and the signatures.
std::unique_ptr<report::TXReport> GyartasiLapJelentes(const TSzamlaForras& forras);

// "?" previews and the print button prints one copy of the kind's layout
// (chosen by its header table); printing neither counts nor closes.
void GyartasNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt = nullptr);

}  // namespace print
