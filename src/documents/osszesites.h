// Totals by VAT rate: the net base of each rate, the net total and the VAT
// total of a document's lines, as the item form shows them and the header
// stores them.
#pragma once

#include <QString>

#include <map>

#include "documents/bizonylat_fajta.h"
#include "documents/tetel_sor.h"

namespace platform {
class TDataSet;
}

namespace documents {

struct TOsszesites {
    double netto = 0, afa = 0;
    std::map<QString, double> alapok;  // header field -> net base
    double Brutto() const { return netto + afa; }
};

// Sums every line: its value goes to the base(s) of its rate (exact rate), to
// the "AKK" or "TAM" base by class name, or to the 0 % base when the rate is
// 0 without a class name; lines of other rates count only in the totals.
// The VAT total is summed in extended precision. With kerekites on (and a
// kind that allows it) both totals are rounded to whole numbers, ties to
// even.
TOsszesites Osszesit(const TTetelek& sorok, const TBizonylatFajta& fajta, bool kerekites);

// Writes SZAMLFT, AFA_ERTEK and every base field of the kind (0 where no
// line fell) into the header record being edited.
void FejbeIr(platform::TDataSet& fej, const TOsszesites& o, const TBizonylatFajta& fajta);

// A whole number, ties to even.
double KerekitesParosra(double x);

// The gross total as shown and printed: SZAMLFT + AFA_ERTEK to a whole
// number, ties to even.
double Osszesen(double szamlft, double afaErtek);

}  // namespace documents
