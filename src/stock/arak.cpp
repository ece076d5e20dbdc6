// Price rules of the articles.
#include "stock/arak.h"

#include <cfenv>
#include <cmath>

namespace stock {

double KerekitParos(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // The scaled value is first taken to 9 significant decimals so that a
    // tie written in decimal (122.5, 0.125) is a tie in binary too.
    double scaled = v * scale;
    if (std::fabs(scaled) < 1e9) scaled = std::nearbyint(scaled * 1e6) / 1e6;
    double r = std::nearbyint(scaled) / scale;
    std::fesetround(saved);
    return r;
}

double AtlagAr(double ertek, double keszlet, double elozo) {
    constexpr double kFieldLimit = 999999999.99;  // N 12.2
    if (KerekitParos(keszlet, 2) <= 0) return elozo;
    const double ar = ertek / keszlet;
    if (!std::isfinite(ar) || std::fabs(ar) > kFieldLimit) return elozo;
    return ar;
}

bool SzorzoBe(double szorzo) { return szorzo != 0 && szorzo != 1; }

void BejovoArFrissites(ArKeszlet& a, double b, double szorzo) {
    if (a.maxbeszar < b) a.maxbeszar = b;
    if (SzorzoBe(szorzo)) a.eladar = b * szorzo;
    for (int k = 0; k < 4; ++k)
        if (a.beszarbol[k]) a.eladarK[k] = (a.arszorzo[k] + 100) / 100 * b;
    if (a.tizedes < 0 || a.tizedes > 2) return;
    a.eladar = KerekitParos(a.eladar, a.tizedes);
    for (double& p : a.eladarK) p = KerekitParos(p, a.tizedes);
}

}  // namespace stock
