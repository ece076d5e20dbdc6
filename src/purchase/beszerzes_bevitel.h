// Item entry of the purchase documents: a line filled from an article at
// its last purchase price, and the conversion of prices typed in a foreign
// currency into forints, once per typed price.
#pragma once

#include <map>

#include "documents/tetel_bevitel.h"

namespace purchase {

// Fills a line from the chosen article: name, tariff number, rate, unit,
// quantity 1, the last purchase price (less the order discount in percent,
// when given), the document number and article number, the warranty, the
// maker's code, the stock flag (always on: bought goods are stock) and,
// into empty cells only, the article's remarks.
void CikkbolBeszerzes(documents::TTetelSor& sor, const documents::TCikk& cikk, const QString& kod,
                      double kedvezmeny = 0);

// The unit prices of the work rows that are forints already: a price
// converted at the exchange rate, taken from an article or loaded from a
// stored document. Enter on such a price converts nothing again.
class TForintArak {
public:
    void Torles() { arak_.clear(); }
    void Forint(int sor, double ar) { arak_[sor] = ar; }
    // The forint price of what row `sor` holds: ar × arfolyam unless ar is
    // the row's forint price already, or the rate is missing (0) or 1.
    // The answer is remembered as the row's forint price.
    double Atvaltas(int sor, double ar, double arfolyam);

private:
    std::map<int, double> arak_;
};

}  // namespace purchase
