#include "documents/szamozas.h"

#include <QThread>

#include "platform/field.h"

namespace documents {
namespace {

constexpr int kProbak = 100, kSzunetMs = 20;
constexpr qlonglong kLegnagyobb = 99999;  // KOD is ten characters: year, "-", five digits

template <class F>
bool Probal(F zar) {
    for (int i = 0; i < kProbak; ++i) {
        if (zar()) return true;
        QThread::msleep(kSzunetMs);
    }
    return false;
}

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
    if (!Probal([&] { return fej.ALock(); })) return {};
    QString kod;
    try {
        fej.SetFilterTo(QString());
        fej.SetOrderTo(1);
        fej.Last();
        QString utolso = fej.IsEmpty() ? QString() : fej.FieldByName(QStringLiteral("KOD"))->AsString();
        const QString ev = aktev();
        kod = KovetkezoBizonylatszam(utolso, ev);
        while (!kod.isEmpty() && fej.FindExact(kod)) kod = KovetkezoBizonylatszam(kod, ev);
        if (kod.isEmpty()) {
            fej.UnLock();
            return {};
        }
        fej.Append();
        fej.FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        fej.Post();  // releases the append lock after the record is written
    } catch (...) {
        fej.UnLock();
        throw;
    }
    return kod;
}

QString UjSorozatszam(dataset::TTzCDataSet& tabla, const char* szamlalo, const QString& aktev) {
    tabla.CheckBrowseMode();
    tabla.First();
    if (tabla.IsEmpty()) return {};
    if (!Probal([&] { return tabla.RLock(); })) return {};
    QString uj;
    try {
        tabla.Refresh();
        platform::TField* f = tabla.FieldByName(QLatin1String(szamlalo));
        const QString regi = f->AsString().trimmed();
        uj = regi.isEmpty() ? QStringLiteral("00001") : Sorszam(regi.toLongLong() + 1);
        tabla.Edit();
        f->SetAsString(uj);
        tabla.Post();  // writes and unlocks
    } catch (...) {
        tabla.UnLock();
        throw;
    }
    return aktev.left(4) + QLatin1Char('-') + uj;
}

}  // namespace documents
