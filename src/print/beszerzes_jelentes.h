// The printed purchase documents: the goods receipt ("Bevételezés") and the
// order to a supplier ("Megrendelés beszállitó felé", portrait or
// landscape). The own company is the buyer ("Vevő adatai:", from the
// run-time settings) and the supplier of the header the seller ("Eladó
// adatai"); the items, the VAT breakdown, the totals and the signatures
// are the invoice's blocks.
#pragma once

#include <memory>
#include <vector>

#include "print/szamla_forras.h"
#include "print/szamla_tervezo.h"
#include "report/report.h"

namespace print {

// A caption and the header field printed with it.
struct TMezoFelirat {
    const char* felirat;  // UTF-8
    const char* mezo;
};

// A block of header fields at (x, y): the heading, then a caption
// (`feliratSzelesseg` wide) and its value in bold on each line. Answers the
// value labels in the order of the lines.
std::vector<report::TXRLabel*> AdatBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                                         const QString& fejlec, const std::vector<TMezoFelirat>& sorok,
                                         double feliratSzelesseg = 18);
// The framed row of terms at y across `szelesseg`: a caption over each
// value; dates in the date format of the settings.
void Feltetelek(TTervezo& t, report::TXRBand* band, double y, double szelesseg, const std::vector<TMezoFelirat>& f);

std::unique_ptr<report::TXReport> BevetelJelentes(const TSzamlaForras& forras);
// Portrait when the header's ALLO_SZAML is set, landscape otherwise.
std::unique_ptr<report::TXReport> RendelesJelentes(const TSzamlaForras& forras);

}  // namespace print
