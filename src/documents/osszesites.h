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

// The VAT of one rate on the rate's net base, as printed in a breakdown:
// base x rate / 100 rounded to hundredths, halves away from zero (the
// customary commercial rounding; the tax authority accepts a difference of
// 1 % per rate, at least 1 Ft, against the sum of the lines).
double KulcsAfa(double alap, double kulcs);

// A whole number, ties to even.
double KerekitesParosra(double x);

// The gross total as shown and printed: SZAMLFT + AFA_ERTEK to a whole
// number, ties to even.
double Osszesen(double szamlft, double afaErtek);

}  // namespace documents
