/*
 * Computes the VAT totals of a header table and builds the filter and number texts the VAT summary
 * uses. Sums are kept as int64 ten-thousandths, so adding many amounts gathers no floating-point
 * drift; they become doubles only in the result. AfaOsszesites walks the data set once, rewinds
 * it, and derives each rate's VAT from the summed base rather than record by record.
 */
#include "print/afa_osszesites.h"

#include <cmath>
#include <cstdint>

#include "data/idoszak.h"
#include "engine/safe_literal.h"
#include "platform/dataset.h"
#include "platform/field.h"
#include "report/number_format.h"

namespace print {

namespace {

// Ten-thousandths of a unit, rounded half away from zero.
int64_t Tizezred(double v) { return std::llround(v * 10000.0); }
double Ertek(int64_t tizezred) { return static_cast<double>(tizezred) / 10000.0; }

}  // namespace

QString Literal(const QString& text) {
    // The text is converted to Latin-1 before exprLiteral turns it into a literal for a filter
    // expression.
    return QString::fromLatin1(engine::exprLiteral(text.toLatin1().toStdString()));
}

QString AlapMezo(int kulcs) { return QStringLiteral("AFAALAP%1").arg(kulcs); }

const TAfaKulcsOsszeg& TAfaOsszesites::Kulcs(int kulcs) const {
    for (const TAfaKulcsOsszeg& k : kulcsok)
        if (k.kulcs == kulcs) return k;
    // An unknown rate returns a shared, default-constructed entry.
    static const TAfaKulcsOsszeg nincs;
    return nincs;
}

TAfaOsszesites AfaOsszesites(platform::TDataSet& fejek) {
    constexpr size_t n = std::size(kAfaKulcsok);
    std::vector<platform::TField*> mezok;
    for (int k : kAfaKulcsok) mezok.push_back(fejek.FindField(AlapMezo(k)));
    platform::TField* nullas = fejek.FindField(QStringLiteral("AFAALAP0"));
    // A rate field or AFAALAP0 that the table lacks contributes nothing to the totals.
    int64_t alap[n] = {}, nulla = 0;
    // Controls stay disabled during the walk, and the set is rewound to its first record
    // afterwards.
    fejek.DisableControls();
    for (fejek.First(); !fejek.Eof(); fejek.Next()) {
        for (size_t i = 0; i < n; ++i)
            if (mezok[i]) alap[i] += Tizezred(mezok[i]->AsFloat());
        if (nullas) nulla += Tizezred(nullas->AsFloat());
    }
    fejek.First();
    fejek.EnableControls();

    TAfaOsszesites o;
    int64_t befAlap = 0, befAfa = 0;
    for (size_t i = 0; i < n; ++i) {
        // Each rate's VAT is rounded once from its total base. For example, a base of 1234.5 at
        // rate 5 gives 61.725, stored as 617250 ten-thousandths.
        const int64_t afa = Tizezred(Ertek(alap[i]) * kAfaKulcsok[i] / 100.0);
        o.kulcsok.push_back({kAfaKulcsok[i], Ertek(alap[i]), Ertek(afa), Ertek(alap[i] + afa)});
        befAlap += alap[i];
        befAfa += afa;
    }
    o.nullasAlap = Ertek(nulla);
    o.befAlap = Ertek(befAlap);
    o.befAfa = Ertek(befAfa);
    o.evaAlap = Ertek(befAlap + befAfa);
    // The EVA is the base plus VAT times 0.15, rounded to ten-thousandths.
    o.eva = Ertek(Tizezred(o.evaAlap * 0.15));
    return o;
}

QString Osszeg(double ertek) { return report::FormatNumber(QStringLiteral("###,###,##0.00"), ertek); }

std::optional<QString> DatumSzuro(const QString& tol, const QString& ig, const QString& avkod) {
    // A date that does not parse, or an avkod longer than five characters, gives no filter.
    if (!data::DatumSzovegbol(tol) || !data::DatumSzovegbol(ig) || avkod.size() > 5) return std::nullopt;
    const QString t = Literal(tol.trimmed()), i = Literal(ig.trimmed());
    if (avkod.isEmpty())
        return QStringLiteral("(dtoc(datum) >= %1) .and. (dtoc(datum) <= %2)").arg(t, i);
    return QStringLiteral("(dtoc(datum) >= %1) .and. ( avkod == %2) .and. (dtoc(datum) <= %3)")
        .arg(t, Literal(avkod), i);
}

}  // namespace print
