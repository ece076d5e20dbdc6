#include "print/osszeg_betuvel.h"

#include <array>
#include <cmath>

namespace print {
namespace {

// 0-9 units, 10-19 tens, 20-28 the suffix of each place (20 + place),
// 29 and 30 the endings that join "TIZ" and "HUSZ" to a following unit.
const std::array<const char*, 32> kSzavak = {
    "",       "EGY",     "KETTŐ",   "HÁROM",  "NÉGY",  "ÖT",      "HAT",      "HÉT",
    "NYOLC",  "KILENC",  "",        "TIZ",    "HUSZ",  "HARMINC", "NEGYVEN",  "ÖTVEN",
    "HATVAN", "HETVEN",  "NYOLCVAN", "KILENCVEN", "",  "",        "SZÁZ",     "EZER ",
    "",       "SZÁZ",    "MILLIO",  "",       "SZÁZ",  "EN",      "ON",       ""};

QString Szo(int index) { return QString::fromUtf8(kSzavak[static_cast<size_t>(index)]); }

}  // namespace

double KerekitParosra(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<QString> OsszegBetuvel(double osszeg) {
    if (std::isnan(osszeg)) return std::nullopt;
    QString out;
    if (!(osszeg >= 0)) {
        out = QStringLiteral("MINUSZ");
        osszeg = -osszeg;
    }
    const double kerek = KerekitParosra(osszeg);
    if (!(kerek <= kLegnagyobbBetuvel)) return std::nullopt;
    const QString jegyek = QString::number(static_cast<qint64>(kerek));
    const int hossz = static_cast<int>(jegyek.size());
    bool csoportban = false;  // the current group of three has a non-zero digit
    for (int i = 0; i < hossz; ++i) {
        const int d = jegyek[i].digitValue();
        const int n = i + 1 < hossz ? jegyek[i + 1].digitValue() : 0;
        const int hely = hossz - 1 - i;  // 0 units, 1 tens, 2 hundreds, 3 thousands ...
        const int csoporthely = hely % 3;
        const int sor = csoporthely % 2;  // 1 for the tens of a group
        if (csoporthely == 2) csoportban = false;
        if (d != 0) csoportban = true;
        out += Szo(sor * 10 + d);
        if (sor == 1 && (d == 1 || d == 2) && n != 0) out += Szo(28 + d);
        if (csoportban) out += Szo(20 + hely);
    }
    return out;
}

}  // namespace print
