/*
 * Sums a document's lines into net, VAT and per-rate base totals, and writes them into the header.
 * Osszesit routes each line's value to the base fields of its kind, and FejbeIr copies the result
 * into the header being edited. KulcsAfa and Osszesen give the rounded amounts that are shown and
 * printed.
 */
#include "documents/osszesites.h"

#include <cmath>

#include "platform/dataset.h"
#include "platform/field.h"

namespace documents {

// For example, 2.5 gives 2 and 3.5 gives 4, as long as the rounding mode is left at its default.
double KerekitesParosra(double x) { return std::nearbyint(x); }  // default mode: to nearest, ties to even

double KulcsAfa(double alap, double kulcs) {
    // In hundredths, first cut to four decimals so that a half held as
    // x.49999... in binary still counts as a half.
    const double szazadok = std::round(alap * kulcs * 1e4) / 1e4;
    return std::round(szazadok) / 100;
}

double Osszesen(double szamlft, double afaErtek) { return KerekitesParosra(szamlft + afaErtek); }

TOsszesites Osszesit(const TTetelek& sorok, const TBizonylatFajta& fajta, bool kerekites) {
    TOsszesites o;
    // Every base field of the kind starts at 0, so FejbeIr also clears the bases that no line
    // reaches.
    for (const TAfaAlap& a : fajta.afaAlapok) o.alapok[QLatin1String(a.mezo)] = 0;
    for (const char* m : {fajta.akkMezo, fajta.tamMezo, fajta.nullaMezo})
        if (m) o.alapok[QLatin1String(m)] = 0;
    long double netto = 0, afa = 0;
    for (const TTetelSor& s : sorok) {
        const double v = s.Ertek();
        const char* alap = nullptr;
        for (const TAfaAlap& a : fajta.afaAlapok)
            if (s.afa == a.kulcs) {
                // Each earlier matching field is credited when the next match is found. The last
                // match is credited below, so every matching field gets the value once.
                if (alap) o.alapok[QLatin1String(alap)] += v;  // a rate feeding several fields
                alap = a.mezo;
            }
        // The class names are used only when no rate matched exactly.
        if (!alap && fajta.akkMezo && s.afanev == QLatin1String("AKK")) alap = fajta.akkMezo;
        if (!alap && fajta.tamMezo && s.afanev == QLatin1String("TAM")) alap = fajta.tamMezo;
        if (!alap && fajta.nullaMezo && s.afa == 0 && s.afanev.isEmpty()) alap = fajta.nullaMezo;
        if (alap) o.alapok[QLatin1String(alap)] += v;
        netto += v;
        // Both sums are kept in long double and converted to double only at the end.
        afa += static_cast<long double>(v) * s.afa / 100;
    }
    o.netto = static_cast<double>(netto);
    o.afa = static_cast<double>(afa);
    if (kerekites && fajta.kerekitheto) {
        o.netto = KerekitesParosra(o.netto);
        o.afa = KerekitesParosra(o.afa);
    }
    return o;
}

void FejbeIr(platform::TDataSet& fej, const TOsszesites& o, const TBizonylatFajta&) {
    fej.FieldByName(QStringLiteral("SZAMLFT"))->SetAsFloat(o.netto);
    fej.FieldByName(QStringLiteral("AFA_ERTEK"))->SetAsFloat(o.afa);
    // Every key of the map must be a field of the header.
    for (const auto& [mezo, ertek] : o.alapok) fej.FieldByName(mezo)->SetAsFloat(ertek);
}

}  // namespace documents
