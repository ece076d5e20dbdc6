#include "documents/szamozas.h"

#include "data/numbering.h"
#include "platform/field.h"

namespace documents {
namespace {

constexpr qlonglong kLegnagyobb = 99999;  // KOD is ten characters: year, "-", five digits

QString Sorszam(qlonglong n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

}  // namespace

QString KovetkezoBizonylatszam(const QString& utolso, const QString& aktev) {
    const QString u = utolso.trimmed();
    const qlonglong elozo = u.size() > 5 ? u.mid(5).toLongLong() : 0;
    if (elozo + 1 > kLegnagyobb) return {};
    return aktev.left(4) + QLatin1Char('-') + Sorszam(elozo + 1);
}

QString UjFejlecSzammal(dataset::TTzCDataSet& fej, const std::function<QString()>& aktev) {
    fej.CheckBrowseMode();
    fej.SetFilterTo(QString());
    // The numbering step's lock and walk, with the document rule of this
    // program: the year is read inside the lock, the sequence continues past
    // 09999.
    QString ev;
    data::TKodSzabaly szabaly;
    szabaly.kodTag = 1;
    szabaly.elso = [&](dataset::TTzCDataSet& t, bool ures) {
        ev = aktev();
        return KovetkezoBizonylatszam(ures ? QString() : t.FieldByName(QStringLiteral("KOD"))->AsString(), ev);
    };
    szabaly.kovetkezo = [&](const QString& kod) { return KovetkezoBizonylatszam(kod, ev); };
    const data::TKiadottKod uj = data::UjKod(fej, szabaly, [&](const QString& kod) {
        fej.Append();
        fej.FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        fej.Post();
    });
    return uj.zarolva ? uj.kod : QString();
}

QString UjSorozatszam(dataset::TTzCDataSet& tabla, const char* szamlalo, const QString& aktev) {
    tabla.CheckBrowseMode();
    tabla.First();
    if (tabla.IsEmpty()) return {};
    const QString uj = data::SorozatSzam(tabla, QLatin1String(szamlalo));
    return uj.isEmpty() ? QString() : aktev.left(4) + QLatin1Char('-') + uj;
}

}  // namespace documents
