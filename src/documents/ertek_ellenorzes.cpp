/*
 * Checks, before a store writes anything, whether a document's numbers fit their fields in the
 * engine's field definitions. The header check walks the header record's fields in order. The item
 * check walks each line that is written, field by field. Both stop at the first value that does
 * not fit and return the message built by Uzenet.
 */
#include "documents/ertek_ellenorzes.h"

#include "engine/latin2.h"
#include "engine/record_codec.h"
#include "engine/unfit_number.h"

namespace documents {
namespace {

// Looks a field up by its uppercased name. Returns null when the dataset is closed, has no work
// area or has no such field.
const engine::FieldDef* Mezo(dataset::TTzCDataSet& ds, const QString& nev) {
    if (!ds.Active() || ds.WorkArea() == 0) return nullptr;
    const std::string n = nev.toUpper().toStdString();
    for (const engine::FieldDef& f : dataset::TTzCDataSet::E().area(ds.WorkArea()).fields)
        if (f.name == n) return &f;
    return nullptr;
}

QString Uzenet(dataset::TTzCDataSet& ds, const engine::FieldDef& f, double ertek, const QString& kod,
               const QString& sor) {
    QString hol = ds.DbfFileName();
    // The location is the table's file name, then the document code if it is not blank, then the
    // line when one is given.
    if (!kod.trimmed().isEmpty()) hol += QStringLiteral(", bizonylat: ") + kod.trimmed();
    if (!sor.isEmpty()) hol += QStringLiteral(", ") + sor;
    // The value is printed with the field's decimals: 1234567.891 in a two-decimal field shows as
    // 1234567.89.
    return QStringLiteral("A(z) %1 érték nem fér el a(z) %2 mezőben (%3; %4). Semmi sem lett tárolva.")
        .arg(QString::number(ertek, 'f', f.decimals), QString::fromStdString(f.name),
             QString::fromStdString(engine::fieldShape(f)), hol);
}

}  // namespace

QString FejErtekekEllenorzese(dataset::TTzCDataSet& fej, const std::map<QString, QVariant>& ertekek,
                              const QString& kod) {
    if (!fej.Active() || fej.WorkArea() == 0) return {};
    // In the order of the record, so the first field that overflows is named.
    for (const engine::FieldDef& f : dataset::TTzCDataSet::E().area(fej.WorkArea()).fields) {
        // Only numeric N and F fields are checked. A value that does not convert to a number is
        // skipped.
        if (f.type != 'N' && f.type != 'F') continue;
        auto it = ertekek.find(QString::fromStdString(f.name));
        if (it == ertekek.end()) continue;
        bool szam = false;
        const double d = it->second.toDouble(&szam);
        if (szam && !engine::numberFitsField(f, d)) return Uzenet(fej, f, d, kod, {});
    }
    return {};
}

QString TetelErtekekEllenorzese(dataset::TTzCDataSet& tet, const TTetelek& sorok, const QString& kod) {
    for (const TTetelSor& s : sorok) {
        // Lines that SorIras would not write are not checked.
        if (!s.Irando()) continue;
        const std::pair<const char*, double> ertekek[] = {
            {"AFA", s.afa},
            {"KESZLET", s.keszlet},
            {"EGYSEGAR", s.egysegar},
            {"TEGYSEGAR", s.tegysegar},
            {"KEDVEZMENY", s.kedvezmeny},
            {"ERTEK", s.Ertek()},
            {"AFAERTEK", s.afa != 0 ? s.Ertek() * s.afa / 100 : 0},
        };
        for (const auto& [nev, d] : ertekek) {
            // A field the item table lacks is not checked. The message names the line by its
            // article number.
            const engine::FieldDef* f = Mezo(tet, QLatin1String(nev));
            if (f && !engine::numberFitsField(*f, d))
                return Uzenet(tet, *f, d, kod, QStringLiteral("cikk: %1").arg(s.cikkszam.trimmed()));
        }
    }
    return {};
}

}  // namespace documents
