// The lists of issued documents: the headers of a period (and of one
// customer) copied into the work table and listed from there.
#include "print/listak.h"

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "print/afa_osszesites.h"
#include "print/lista_jelentes.h"
#include "print/lista_nyitas.h"

namespace print {

namespace {

// Maps the list to its header table. An out-of-range value falls back to the invoice headers.
dataset::TTzDbf* Fejtabla(data::Tadat& adat, TBizonylatLista lista) {
    switch (lista) {
    case TBizonylatLista::Szamlak: return adat.tmszkifej;
    case TBizonylatLista::Bevetelezesek: return adat.Tkulbefej;
    case TBizonylatLista::Ajanlatok: return adat.Tajanlatfej;
    case TBizonylatLista::Szallitolevelek: return adat.Tszallkifej;
    }
    return adat.tmszkifej;
}

// The customer code of the partner field: its first five characters,
// empty for every customer ("00000").
QString Vevokod(const QString& partner) {
    // Blank or "00000" means every customer, and the filter then gets no customer code.
    const QString kod = partner.left(5);
    return kod == QLatin1String("00000") || kod.trimmed().isEmpty() ? QString() : kod;
}

}  // namespace

int BizonylatGyujtes(data::Tadat& adat, TBizonylatLista lista, const QString& tol, const QString& ig,
                     const QString& partner) {
    // A date or customer code that DatumSzuro rejects returns −1 before the work table is touched.
    const std::optional<QString> szuro = DatumSzuro(tol, ig, Vevokod(partner));
    if (!szuro) return -1;
    dataset::TTzDbf* work = adat.TzDbfbizfej_work;
    work->Open();
    // The work table is emptied, so each run lists only this period.
    work->Zap();
    dataset::TTzDbf* fej = Fejtabla(adat, lista);
    KorlatlanNyitas(*fej, 1);
    fej->SetFilterTo(*szuro);
    // Invoices keep their number in SZLSZAM and the other headers in KOD; both end up in the work
    // table's KOD.
    const char* kodMezo = lista == TBizonylatLista::Szamlak ? "SZLSZAM" : "KOD";
    static const char* const masolt[] = {"AVKOD", "AVNEV", "DATUM", "SZAMLFT", "AFA_ERTEK"};
    int n = 0;
    // Controls are disabled around the copy and re-enabled after it.
    work->DisableControls();
    for (fej->First(); !fej->Eof(); fej->Next()) {
        work->Append();
        work->FieldByName(QStringLiteral("KOD"))->SetValue(fej->FieldByName(QString::fromLatin1(kodMezo))->Value());
        for (const char* m : masolt)
            work->FieldByName(QString::fromLatin1(m))->SetValue(fej->FieldByName(QString::fromLatin1(m))->Value());
        work->Post();
        ++n;
    }
    work->EnableControls();
    // The header table's filter is cleared and the table is closed, and the work table is rewound
    // for the list.
    fej->SetFilterTo(QString());
    fej->Close();
    work->First();
    // The number of headers copied; 0 when no header falls in the period.
    return n;
}

std::unique_ptr<report::TXReport> BizonylatListaJelentes(data::Tadat& adat, const data::TRuntime& rt,
                                                         const QString& tol, const QString& ig,
                                                         const QString& partner) {
    // Lists what BizonylatGyujtes last copied into the work table; it does not collect anything
    // itself.
    dataset::TTzDbf* work = adat.TzDbfbizfej_work;
    work->Open();
    work->First();
    TListaLeiras l;
    l.nev = QStringLiteral("bizonylatlista");
    l.cim = QStringLiteral("Kiállitott bizonylatok listája");
    l.alcim = Idoszak(tol, ig);
    // Every customer ("00000") prints no second subtitle; any other partner text prints as given.
    l.alcim2 = partner == QLatin1String("00000") ? QString() : partner;
    const QString f = QStringLiteral("###,###,##0.00");
    // The columns sit at 0–24, 25–95, 96–128, 129–159 and 162–190 mm. The customer column shows
    // the code and the name together.
    l.oszlopok = {{QStringLiteral("Bizszám"), {QStringLiteral("KOD")}, 0, 24},
                  {QStringLiteral("Ügyfél és megnevezése"), {QStringLiteral("AVKOD"), QStringLiteral("AVNEV")}, 25, 70},
                  {QStringLiteral("nettó érték (Ft)"), {QStringLiteral("SZAMLFT")}, 96, 32, f},
                  {QStringLiteral("ÁFA érték (Ft)"), {QStringLiteral("AFA_ERTEK")}, 129, 30, f},
                  {QStringLiteral("Bizonylat kelte"), {QStringLiteral("DATUM")}, 162, 28}};
    l.osszegFelirat = QStringLiteral("Nyomtatott bizonylat érték összesen: ");
    // The sums print under the net and VAT columns, at the same x positions and widths.
    l.osszegek = {{QStringLiteral("SZAMLFT"), 96, 32, f}, {QStringLiteral("AFA_ERTEK"), 129, 30, f}};
    return ListaJelentes(l, report::DataSetData(adat.Source(work)), rt);
}

void BizonylatLista(data::Tadat& adat, data::TRuntime& rt, TBizonylatLista lista) {
    QString tol, ig, partner;
    // Returns silently when no date dialog is set or the user cancels it.
    if (!rt.datumTolIg || !rt.datumTolIg(tol, ig, &partner)) return;
    if (BizonylatGyujtes(adat, lista, tol, ig, partner) < 0) {
        platform::ShowMessage(HibasDatumUzenet());
        return;
    }
    std::unique_ptr<report::TXReport> r = BizonylatListaJelentes(adat, rt, tol, ig, partner);
    r->Preview();
    // The work table is closed only after the preview.
    adat.TzDbfbizfej_work->Close();
}

}  // namespace print
