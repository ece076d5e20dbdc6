/*
 * Issues document numbers and invoice serials under locks taken through the numbering step.
 * UjFejlecSzammal appends the numbered header inside the header table's lock.
 * UjFejlecSorozatszammal first locks system.dbf's counter record, checks the next value, has the
 * header appended, and only then writes the counter. The counter lock is released on every path
 * that took it.
 */
#include "documents/szamozas.h"

#include "data/numbering.h"
#include "dataset/tz_dbf.h"
#include "platform/field.h"

namespace documents {

// The digits after the fifth character are read as a number. For example, a tail of "00007" gives
// 7 and counts, while a non-numeric tail does not.
bool OktatoBizonylat(const QString& kod) {
    bool szam = false;
    const qlonglong n = kod.trimmed().mid(5).toLongLong(&szam);
    return szam && n <= 10;
}

QString UjFejlecSzammal(dataset::TTzCDataSet& fej, const std::function<QString()>& aktev) {
    fej.CheckBrowseMode();
    // The filter is cleared so the numbering walk sees every header.
    fej.SetFilterTo(QString());
    // The numbering step's lock and walk with the document rule; the year
    // is read inside the lock.
    const data::TKodSzabaly szabaly = data::BizonylatSzamSzabaly(aktev, 1);
    // The callback runs inside the lock and appends the header with the issued code, so no other
    // workstation can take the same code.
    const data::TKiadottKod uj = data::UjKod(fej, szabaly, [&](const QString& kod) {
        fej.Append();
        fej.FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        fej.Post();
    });
    return uj.zarolva ? uj.kod : QString();
}

// An empty table, or an empty result from the counter, gives an empty answer. Otherwise the answer
// is the first four characters of aktev, a dash and the new value.
QString UjSorozatszam(dataset::TTzCDataSet& tabla, const char* szamlalo, const QString& aktev) {
    tabla.CheckBrowseMode();
    tabla.First();
    if (tabla.IsEmpty()) return {};
    const QString uj = data::SorozatSzam(tabla, QLatin1String(szamlalo));
    return uj.isEmpty() ? QString() : aktev.left(4) + QLatin1Char('-') + uj;
}

namespace {

// Width of a text field of the dataset's table (0 when it has none).
int MezoHossz(dataset::TTzCDataSet& t, const QString& mezo) {
    const std::string n = mezo.toUpper().toStdString();
    for (const engine::FieldDef& f : dataset::TTzCDataSet::E().area(t.WorkArea()).fields)
        if (f.name == n) return f.length;
    return 0;
}

}  // namespace

TUjSzamok UjFejlecSorozatszammal(dataset::TTzCDataSet& fej, dataset::TTzCDataSet& system, const char* szamlalo,
                                 const std::function<QString()>& aktev, data::TZarProba proba) {
    TUjSzamok u;
    const QString mezo = QLatin1String(szamlalo);
    const QString foglalt =
        QStringLiteral("A számla sorszámának kiadása nem sikerült: a beállítások táblája foglalt. Semmi sem lett tárolva.");
    system.CheckBrowseMode();
    system.First();
    if (system.IsEmpty()) {
        u.hiba = QStringLiteral("A számla sorszámának kiadása nem sikerült: a beállítások táblája üres.");
        return u;
    }
    // The lock is tried through ZarKiserlet with proba. On refusal, nothing has been touched.
    if (!data::ZarKiserlet([&system] { return system.RLock(); }, proba)) {
        u.hiba = foglalt;
        return u;
    }
    try {
        // Refresh re-reads the record, so the value increased is the one the last writer stored.
        system.Refresh();  // the counter as the last writer left it
        const QString regi = system.FieldByName(mezo)->AsString().trimmed();
        const QString uj = data::KovetkezoKod(regi, regi.isEmpty());
        // A next value longer than the field is refused before any header is appended, so nothing
        // is written.
        if (uj.size() > MezoHossz(system, mezo)) {
            u.hiba = QStringLiteral("A számla sorszámának kiadása nem sikerült: a(z) %1 számláló elérte a legnagyobb "
                                    "értékét (%2). Semmi sem lett tárolva.")
                         .arg(mezo, regi);
        } else {
            // The header is appended only once the counter is known to fit. If no number is
            // issued, the counter is left as it was.
            u.kod = UjFejlecSzammal(fej, aktev);
            if (u.kod.isEmpty()) {
                u.hiba = QStringLiteral(
                    "A bizonylatszám kiadása nem sikerült: a bizonylatok táblája foglalt, vagy az év sorszámai "
                    "elfogytak (99999). Semmi sem lett tárolva.");
            } else {
                // The counter record is still ours: its Post writes it and
                // releases the lock.
                system.Edit();
                system.FieldByName(mezo)->SetAsString(uj);
                system.Post();
                // aktev is called again here, after the header got its number.
                u.szlszam = aktev().left(4) + QLatin1Char('-') + uj;
            }
        }
    } catch (...) {
        // On an exception the pending edit is cancelled and the lock released before the exception
        // is passed on.
        if (system.State() != platform::dsBrowse) system.Cancel();
        system.UnLock();
        throw;
    }
    system.UnLock();
    return u;
}

}  // namespace documents
