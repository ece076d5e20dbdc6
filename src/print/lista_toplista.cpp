// The rankings: articles by the quantity sold and customers by the net value
// bought in a period, counted into the masters' SZAM fields and listed
// through their descending SZAM tags.
#include "print/listak.h"

#include <QHash>

#include <cmath>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "print/afa_osszesites.h"
#include "print/lista_jelentes.h"
#include "print/lista_nyitas.h"

namespace print {

namespace {

QString Mezo(dataset::TTzDbf* t, const char* name) {
    return t->FieldByName(QString::fromLatin1(name))->AsString().trimmed();
}
double Szam(dataset::TTzDbf* t, const char* name) { return t->FieldByName(QString::fromLatin1(name))->AsFloat(); }

// Halves to the even neighbour (the rounding mode of the FPU).
double Kerekit(double v) { return std::nearbyint(v); }

// The invoices dated in the range: their number and their customer's code.
QHash<QString, QString> Szamlak(data::Tadat& adat, const QString& szuro) {
    QHash<QString, QString> out;
    dataset::TTzDbf* fej = adat.tmszkifej;
    KorlatlanNyitas(*fej, 0);
    fej->SetFilterTo(szuro);
    for (fej->First(); !fej->Eof(); fej->Next()) out.insert(Mezo(fej, "KOD"), Mezo(fej, "AVKOD"));
    fej->SetFilterTo(QString());
    fej->Close();
    return out;
}

// Walks every invoice item of the range once; kulcs picks the counter an
// item adds to and ertek its amount. Each item is rounded into its counter.
QHash<QString, double> Szamlalas(data::Tadat& adat, const QString& szuro,
                                 const std::function<QString(dataset::TTzDbf*, const QString& avkod)>& kulcs,
                                 const std::function<double(dataset::TTzDbf*)>& ertek) {
    const QHash<QString, QString> szamlak = Szamlak(adat, szuro);
    QHash<QString, double> szamlalok;
    dataset::TTzDbf* tet = adat.Tmktet;
    KorlatlanNyitas(*tet, 0);
    for (tet->First(); !tet->Eof(); tet->Next()) {
        const auto it = szamlak.constFind(Mezo(tet, "KOD"));
        if (it == szamlak.constEnd()) continue;
        double& c = szamlalok[kulcs(tet, it.value())];
        c = Kerekit(c + ertek(tet));
    }
    tet->Close();
    return szamlalok;
}

// Writes the counters into the master table: every record's SZAM, 0 for
// those without a count; a record already holding its value is left alone.
void Beiras(dataset::TTzDbf* t, int rendezes, const QHash<QString, double>& szamlalok) {
    KorlatlanNyitas(*t, rendezes);
    for (t->First(); !t->Eof(); t->Next()) {
        const double uj = szamlalok.value(Mezo(t, "KOD"), 0.0);
        if (Szam(t, "SZAM") == uj) continue;
        t->Edit();
        t->FieldByName(QStringLiteral("SZAM"))->SetAsFloat(uj);
        t->Post();
    }
    t->Close();
}

}  // namespace

bool TermekSzamlalas(data::Tadat& adat, const QString& tol, const QString& ig) {
    const std::optional<QString> szuro = DatumSzuro(tol, ig);
    if (!szuro) return false;
    const auto szamlalok = Szamlalas(
        adat, *szuro, [](dataset::TTzDbf* t, const QString&) { return Mezo(t, "CIKKSZAM"); },
        [](dataset::TTzDbf* t) { return Szam(t, "KESZLET"); });
    Beiras(adat.tcikktorzs, 1, szamlalok);
    return true;
}

bool VevoSzamlalas(data::Tadat& adat, const QString& tol, const QString& ig) {
    const std::optional<QString> szuro = DatumSzuro(tol, ig);
    if (!szuro) return false;
    const auto szamlalok = Szamlalas(
        adat, *szuro, [](dataset::TTzDbf*, const QString& avkod) { return avkod; },
        [](dataset::TTzDbf* t) { return Szam(t, "KESZLET") * Szam(t, "EGYSEGAR"); });
    Beiras(adat.Tugyfelek, 2, szamlalok);
    return true;
}

std::unique_ptr<report::TXReport> ToplistaJelentes(data::Tadat& adat, const data::TRuntime& rt, bool vevo,
                                                   const QString& tol, const QString& ig) {
    dataset::TTzDbf* t = vevo ? adat.Tugyfelek : adat.tcikktorzs;
    KorlatlanNyitas(*t, 3);
    t->SetFilterTo(QStringLiteral("(szam <> 0 )"));
    t->First();
    TListaLeiras l;
    l.alcim = Idoszak(tol, ig);
    if (vevo) {
        l.nev = QStringLiteral("vevotoplista");
        l.cim = QStringLiteral("Vevő toplista");
        l.oszlopok = {{QStringLiteral("Vevőkód és megnevezése"), {QStringLiteral("KOD"), QStringLiteral("NEV1")}, 0, 120},
                      {QStringLiteral("Eladott nettó érték (Ft)"), {QStringLiteral("SZAM")}, 140, 50,
                       QStringLiteral("0.00")}};
    } else {
        l.nev = QStringLiteral("termektoplista");
        l.cim = QStringLiteral("Termék eladási toplista");
        l.oszlopok = {{QStringLiteral("Cikkszám"), {QStringLiteral("KOD")}, 0, 26},
                      {QStringLiteral("Megnevezése"), {QStringLiteral("NEV")}, 27, 80},
                      {QStringLiteral("Me. egység"), {QStringLiteral("MEGYSEG")}, 108, 18},
                      {QStringLiteral("Eladott me."), {QStringLiteral("SZAM")}, 127, 30, QStringLiteral("0.00")},
                      {QStringLiteral("Nettó egységár (Ft)"), {QStringLiteral("ELADAR")}, 158, 32,
                       QStringLiteral("0.00")}};
    }
    return ListaJelentes(l, report::DataSetData(adat.Source(t)), rt);
}

void Toplista(data::Tadat& adat, data::TRuntime& rt, bool vevo) {
    QString tol, ig;
    if (!rt.datumTolIg || !rt.datumTolIg(tol, ig, nullptr)) return;
    const bool rendben = vevo ? VevoSzamlalas(adat, tol, ig) : TermekSzamlalas(adat, tol, ig);
    if (!rendben) {
        platform::ShowMessage(HibasDatumUzenet());
        return;
    }
    std::unique_ptr<report::TXReport> r = ToplistaJelentes(adat, rt, vevo, tol, ig);
    r->Preview();
    dataset::TTzDbf* t = vevo ? adat.Tugyfelek : adat.tcikktorzs;
    t->SetFilterTo(QString());
    t->Close();
}

}  // namespace print
