/*
 * Loads the installation defaults, formats the sign-in notice and seeds the employee table. Betolt
 * prefers the working-directory file over the built-in resource and hands its text to Olvas, which
 * keeps only the two known keys. AlapDolgozokFelvetele rescans the table under the append lock
 * before each default, adding only codes that are missing, and stops once the table holds a code
 * that is not a default.
 */
#include "data/alapbeallitas.h"

#include <QFile>
#include <QStringList>

#include "data/Uadat.h"
#include "data/jelszo.h"
#include "data/numbering.h"

namespace data {
namespace {

const char kFajl[] = "alapbeallitas.ini";

QString FajlSzovege(const QString& nev) {
    QFile f(nev);
    // An unreadable or missing file yields empty text, which Olvas turns into no password and no
    // employees.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TAlapBeallitas TAlapBeallitas::Betolt() {
    const QString helyi = QString::fromLatin1(kFajl);
    if (QFile::exists(helyi)) return Olvas(FajlSzovege(helyi));
    return Olvas(FajlSzovege(QStringLiteral(":/") + helyi));
}

TAlapBeallitas TAlapBeallitas::Olvas(const QString& text) {
    TAlapBeallitas alap;
    for (const QString& sor : text.split(QLatin1Char('\n'))) {
        const QString s = sor.trimmed();
        const int egyenlo = s.indexOf(QLatin1Char('='));
        // Blank lines have no '=' and are skipped with comments; a later beallitasi_jelszo line
        // overwrites an earlier one.
        if (s.startsWith(QLatin1Char('#')) || egyenlo < 0) continue;
        const QString kulcs = s.left(egyenlo).trimmed();
        const QString ertek = s.mid(egyenlo + 1).trimmed();
        if (kulcs == QLatin1String("beallitasi_jelszo")) {
            alap.beallitasiJelszo = ertek;
        } else if (kulcs == QLatin1String("dolgozo")) {
            const QStringList r = ertek.split(QLatin1Char(';'));
            // Exactly four parts are required: "001 ; név ; 1" is dropped, and so is a password
            // containing ';', which gives five.
            if (r.size() != 4) continue;
            // The boss flag is true only for "igen" in any case ("IGEN" too); "nem" or any other
            // text gives false.
            alap.dolgozok.push_back({r[0].trimmed(), r[1].trimmed(), r[2].trimmed(),
                                     r[3].trimmed().compare(QLatin1String("igen"), Qt::CaseInsensitive) == 0});
        }
    }
    return alap;
}

QString BelepesiTajekoztato(const TAlapBeallitas& alap) {
    QStringList sorok;
    for (const TAlapDolgozo& d : alap.dolgozok)
        sorok << QStringLiteral("%1 ( %2 ) jelszava: %3")
                     .arg(d.nev, d.fonok ? QStringLiteral("fönök") : QStringLiteral("beosztott"), d.jelszo);
    sorok << QStringLiteral("( Alapértelmezett beállítás. )");
    return sorok.join(QLatin1Char('\n'));
}

// Forwards to the table overload with the data module's employee component.
int AlapDolgozokFelvetele(Tadat& adat, const TAlapBeallitas& alap) { return AlapDolgozokFelvetele(*adat.Tuzletkotok, alap); }

int AlapDolgozokFelvetele(dataset::TTzDbf& t, const TAlapBeallitas& alap) {
    const bool nyitva = t.Active();
    if (!nyitva) t.Open();
    QStringList alapKodok;
    for (const TAlapDolgozo& d : alap.dolgozok) alapKodok << d.kod;
    // The codes the table holds now (the record count follows the file);
    // sajat tells whether one of them is the business's own employee.
    auto kodok = [&](bool& sajat) {
        QStringList out;
        sajat = false;
        // Each call walks the whole table from First, so records appended by another program since
        // the last look are counted; the cursor is left at Eof.
        for (t.First(); !t.Eof(); t.Next()) {
            const QString kod = t.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
            if (!alapKodok.contains(kod)) sajat = true;
            out << kod;
        }
        return out;
    };
    int felvett = 0;
    for (const TAlapDolgozo& d : alap.dolgozok) {
        // Under the append lock, with a second look: two programs starting
        // at once add each default once, and a start cut off half-way is
        // completed by the next one.
        TAppendZar zar(t);
        // Without the lock, the rest of the defaults is left to a later start.
        if (!zar.Van()) break;
        bool sajat = false;
        const QStringList van = kodok(sajat);
        // Example: the table holds 001 and 042, the defaults are 001 and 002; 042 is not a
        // default, so nothing is added.
        if (sajat) break;  // the business has its own employees
        // An existing default code is skipped, so a rerun adds only what is missing.
        if (van.contains(d.kod)) continue;
        t.Append();
        t.FieldByName(QStringLiteral("KOD"))->SetAsString(d.kod);
        t.FieldByName(QStringLiteral("NEV"))->SetAsString(d.nev);
        t.FieldByName(QStringLiteral("JELSZO"))->SetAsString(JelszoHash(d.jelszo));
        t.FieldByName(QStringLiteral("FONOK"))->SetAsBoolean(d.fonok);
        t.Post();
        ++felvett;
    }
    // A table that was closed on entry is closed again; an open one keeps its state.
    if (!nyitva) t.Close();
    return felvett;
}

QString ElsoBeallitasiJelszo(const TAlapBeallitas& alap) { return JelszoHash(alap.beallitasiJelszo); }

}  // namespace data
