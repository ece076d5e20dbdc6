// The VAT summary of a period: the net bases of every VAT rate the document
// headers store, the VAT on each, and the flat-rate tax base (EVA). And the
// date-range filters of every date-bound list.
//
// Sums are fixed-point amounts with four decimals: each base is rounded to
// four decimals as it is added, and so is each computed VAT. Every rate a
// header can store counts (5, 12, 15, 18, 20, 25 and 27 %); the 0 % base is
// summed beside them and counts for neither VAT nor EVA.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class TDataSet;
}

namespace print {

inline constexpr int kAfaKulcsok[] = {5, 12, 15, 18, 20, 25, 27};

// "AFAALAP15" for 15.
QString AlapMezo(int kulcs);

struct TAfaKulcsOsszeg {
    int kulcs = 0;
    double alap = 0, afa = 0, osszes = 0;
};

struct TAfaOsszesites {
    std::vector<TAfaKulcsOsszeg> kulcsok;  // in the order of kAfaKulcsok
    double nullasAlap = 0;
    double befAlap = 0, befAfa = 0;  // the taxable bases and their VAT added
    double evaAlap = 0, eva = 0;     // bases plus VAT, and 15 % of that
    const TAfaKulcsOsszeg& Kulcs(int kulcs) const;
};

// Walks the dataset's records from the first (in its current filter).
TAfaOsszesites AfaOsszesites(platform::TDataSet& fejek);

// Amounts as the window shows them: two decimals with thousands grouped
// ("1 150,00").
QString Osszeg(double ertek);

// A typed text as one operand of an expression (a safe literal of its
// Latin-2 bytes).
QString Literal(const QString& text);

// The filter of a date range, "(dtoc(datum) >= FROM) .and. (dtoc(datum) <=
// TO)", with the customer's code between them when given. Both dates must
// be "yyyy.mm.dd" dates and the code at most five characters; otherwise
// nothing (the caller tells the user). The texts reach the expression only
// as safe literals.
std::optional<QString> DatumSzuro(const QString& tol, const QString& ig, const QString& avkod = {});

}  // namespace print
