#include "documents/szamozas.h"

#include "data/numbering.h"
#include "platform/field.h"

namespace documents {

bool OktatoBizonylat(const QString& kod) {
    bool szam = false;
    const qlonglong n = kod.trimmed().mid(5).toLongLong(&szam);
    return szam && n <= 10;
}

QString UjFejlecSzammal(dataset::TTzCDataSet& fej, const std::function<QString()>& aktev) {
    fej.CheckBrowseMode();
    fej.SetFilterTo(QString());
    // The numbering step's lock and walk with the document rule; the year
    // is read inside the lock.
    const data::TKodSzabaly szabaly = data::BizonylatSzamSzabaly(aktev, 1);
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
