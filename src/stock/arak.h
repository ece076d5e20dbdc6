// Price rules of the articles: rounding, the settlement price and the
// incoming price update. Plain arithmetic, no tables.
#pragma once

namespace stock {

// v rounded to the given decimals, ties to the even neighbour
// (122.5 -> 122, 123.456 at 1 decimal -> 123.5).
double KerekitParos(double v, int decimals);

// The settlement (average) price after a movement: value / quantity when the
// quantity, taken to two decimals, is above zero and the quotient fits an
// N 12.2 field; otherwise the previous price stays.
double AtlagAr(double ertek, double keszlet, double elozo);

// The price multiplier in force: 0 and 1 both mean "off".
bool SzorzoBe(double szorzo);

// The price set of an article that an incoming movement updates.
struct ArKeszlet {
    double maxbeszar = 0;
    double eladar = 0;
    double eladarK[4] = {0, 0, 0, 0};    // ELADAR1 ... ELADAR4
    double arszorzo[4] = {0, 0, 0, 0};   // ARSZORZO1 ... ARSZORZO4 (percent)
    bool beszarbol[4] = {false, false, false, false};  // BESZARBOL1 ... 4
    int tizedes = 0;                     // TIZEDES
};

// The incoming price update from the base price b: the highest purchase
// price, the retail price from the multiplier (when it is on), the computed
// wholesale prices, then all five sale prices rounded by TIZEDES (0, 1 or 2
// decimals; other values leave them unrounded).
void BejovoArFrissites(ArKeszlet& a, double b, double szorzo);

}  // namespace stock
