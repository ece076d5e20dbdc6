/*
 * Builds delivery-note-style reports from scratch instead of editing an invoice report.
 * SzallitoJelentes copies the source and fixes its currency to "Ft". It takes the document name
 * and VAT rows from a TSzallitoElrendezes. It then adds bands in order through one TTervezo: the
 * first-page header (Allo or Fekvo), the column headings, the item lines, the summary and the
 * footer. The summary's words and each item's VAT rate are set by callbacks that read the data
 * when they run. AjanlatElrendezes and VevoRendelesElrendezes are statics built once; the customer
 * order starts from the offer's values.
 */
#include "print/szallito_jelentes.h"

#include "print/osszeg_betuvel.h"
#include "print/szamla_blokkok.h"
#include "report/number_format.h"

namespace print {
namespace {

const QString kFt = QStringLiteral("Ft");

// The framed row of the note: its own date and number captions, the
// number as stored.
void Feltetelek(TTervezo& t, report::TXRBand* band, double y, double szelesseg, bool allo,
                const TSzallitoElrendezes& e) {
    // The six captions come in a fixed order: order method, payment method, fulfilment date, the
    // kind's date caption, payment due date and the kind's number caption. Only the fourth and
    // sixth come from the kind. The rest differ between the orientations only in colons and
    // accents.
    const std::array<QString, 6> feliratok =
        allo ? std::array<QString, 6>{QStringLiteral("Megrendelés módja"), QStringLiteral("Fizetés módja"),
                                      QStringLiteral("Teljesítés dátuma"), e.keltAllo,
                                      QStringLiteral("Fizetési határidö:"), e.szamAllo}
             : std::array<QString, 6>{QStringLiteral("Megrendelés módja:"), QStringLiteral("Fizetés módja:"),
                                      QStringLiteral("Teljesités dátuma:"), e.keltFekvo,
                                      QStringLiteral("Fizetési határidő:"), e.szamFekvo};
    FeltetelSor(t, band, y, szelesseg, feliratok, false);
}

// Column headings on every page: the tariff column headed "VTSZ", the
// others as on the invoice with "(Ft)".
void Oszlopfej(TTervezo& t, const std::vector<TOszlop>& oszlopok, bool allo) {
    constexpr double kMagassag = 8.5;
    report::TXRHeader* sav = t.Report().AddHeader(QStringLiteral("oszlopfej"), kMagassag);
    std::vector<TOszlop> tobbi;
    for (const TOszlop& o : oszlopok) {
        // The column of kind Itj gets its own "VTSZ" heading and is left out of the list handed to
        // OszlopFejlecek, so it is headed once.
        if (o.fajta == TOszlopFajta::Itj)
            t.FeliratMemo(sav, {o.x + 0.5, 0.5, o.szelesseg - 1, 6.5}, QStringLiteral("VTSZ"),
                          {6.5, false, Qt::AlignLeft | Qt::AlignBottom});
        else
            tobbi.push_back(o);
    }
    OszlopFejlecek(t, sav, tobbi, 0.5, allo ? TFeliratok::Allo : TFeliratok::Fekvo);
    // The rule sits half a unit above the band's bottom, at 8.0 of 8.5, across the full content
    // width.
    t.Vonal(sav, 0, kMagassag - 0.5, t.Report().ContentWidth());
}

// One line per item with every value; the VAT column shows the rate.
void Tetelek(TTervezo& t, const std::vector<TOszlop>& oszlopok, bool allo) {
    report::TXRDetail* sav = t.Report().AddDetail(QStringLiteral("tetelek"), allo ? 4.3 : 4.5);
    // The band walks the item source, so the labels TetelSor adds print once per item.
    sav->SetData(t.Forras().tetelek);
    TetelSor(t, sav, oszlopok, allo ? 0.15 : 0.25, true, allo ? 7 : 7.5);
    auto* afa = dynamic_cast<report::TXRLabel*>(sav->FindItem(QStringLiteral("tAFA")));
    // Without a "tAFA" label the rate hook is simply not set.
    if (!afa) return;
    afa->BeforePrint = [tetel = t.Forras().tetelek](report::TXRLabel& c) {
        // The rate prints under "0.##" rather than under the invoice's money format.
        c.SetText(report::FormatNumber(QStringLiteral("0.##"), Szam(*tetel, "AFA")));
    };
}

// The invoice's summary bands without the storno line, with the note's
// "azaz" line.
void Osszesito(TTervezo& t, double szelesseg, bool allo) {
    OsszesitoSavok(t, szelesseg, allo ? TFeliratok::Allo : TFeliratok::Fekvo);
    // Either lookup may find nothing; the callback checks each one before use.
    auto* storno = dynamic_cast<report::TXRLabel*>(t.Report().FindItem(QStringLiteral("storno")));
    auto* azaz = dynamic_cast<report::TXRMemo*>(t.Report().FindItem(QStringLiteral("azaz")));
    // The source is copied into the callback, which reads the current header each time it runs.
    t.Frissites([f = t.Forras(), storno, azaz] {
        if (storno) storno->SetVisible(false);
        if (!azaz) return;
        const QString sor = SzallitoAzazSor(Szam(*f.fej, "SZAMLFT"), Szam(*f.fej, "AFA_ERTEK"));
        azaz->SetText(sor);
        // An empty line, meaning the amount has no words, is hidden rather than printed blank.
        azaz->SetVisible(!sor.isEmpty());
    });
}

void Allo(TTervezo& t, const TSzallitoElrendezes& e) {
    const double w = t.Report().ContentWidth();
    // The portrait header is 64 high and shown on the first page only. The seller takes the left
    // 95 and the buyer starts at 100 and takes the rest.
    report::TXRHeader* fej = t.Report().AddHeader(QStringLiteral("fejlec"), 64);
    fej->SetFirstPageOnly(true);
    CimEsPeldany(t, fej, {0, 0, w, 9}, {0, 9.5, w, 4.5}, {0, 14, w, 4});
    EladoBlokk(t, fej, 0, 19, 95, TFeliratok::Allo);
    VevoBlokk(t, fej, 100, 19, w - 100, TFeliratok::Allo);
    Feltetelek(t, fej, 52, w, true, e);
    KesedelmiSav(t, w);
}

void Fekvo(TTervezo& t, const TSzallitoElrendezes& e) {
    const double w = t.Report().ContentWidth();
    // The landscape header is 66 high. The seller is wider at 135, the buyer starts at 150, and
    // the licence row sits at 46 below them.
    report::TXRHeader* fej = t.Report().AddHeader(QStringLiteral("fejlec"), 66);
    fej->SetFirstPageOnly(true);
    CimEsPeldany(t, fej, {0, 0, w, 9}, {0, 9.5, w, 4.5}, {0, 14, w, 4});
    EladoBlokk(t, fej, 0, 19, 135, TFeliratok::Fekvo);
    VevoBlokk(t, fej, 150, 19, w - 150, TFeliratok::Fekvo);
    // The licence number with its caption; both left out when it is empty.
    const QString igazolvany = t.Rt().string2.trimmed();
    // The caption and the value are hidden together when string2 is blank after trimming.
    t.Felirat(fej, {0, 46, 45, 4.5}, QStringLiteral("Vállalkozói igazolvány száma:"))->SetVisible(!igazolvany.isEmpty());
    t.Ertek(fej, QStringLiteral("vallalkozoi"), {45, 46, 90, 4.5}, igazolvany, {8, true})
        ->SetVisible(!igazolvany.isEmpty());
    // The conditions row starts at 53 here against 52 in portrait.
    Feltetelek(t, fej, 53, w, false, e);
    KesedelmiSav(t, w);
}

}  // namespace

const TSzallitoElrendezes& AjanlatElrendezes() {
    // A lambda-initialised local static, built once on first call. It keeps seven VAT rows, which
    // are the default rows without 20%.
    static const TSzallitoElrendezes e = [] {
        TSzallitoElrendezes a;
        a.cimAllo = a.cimFekvo = QStringLiteral("AJÁNLAT");
        a.keltAllo = QStringLiteral("Ajánlat kelte");
        a.keltFekvo = QStringLiteral("Ajánlat kelte:");
        a.szamAllo = QStringLiteral("Ajánlatszám");
        a.szamFekvo = QStringLiteral("Ajánlatszám:");
        a.nevAllo = a.nevFekvo = QStringLiteral("Ajánlat");
        a.afaSorok = {{" 0%", "AFAALAP0", 0, false},   {" 5%", "AFAALAP5", 5, true},
                      {"12%", "AFAALAP12", 12, true}, {"15%", "AFAALAP15", 15, true},
                      {"18%", "AFAALAP18", 18, true}, {"25%", "AFAALAP25", 25, true},
                      {"27%", "AFAALAP27", 27, true}};
        return a;
    }();
    return e;
}

const TSzallitoElrendezes& VevoRendelesElrendezes() {
    static const TSzallitoElrendezes e = [] {
        // Copies the offer's values, so the date captions "Ajánlat kelte" and the VAT rows stay
        // the offer's. Only the titles, the number caption, the name and the copy labels change.
        TSzallitoElrendezes r = AjanlatElrendezes();
        r.cimAllo = QStringLiteral("Vevő rendelése");
        r.cimFekvo = QStringLiteral("Vevő rendelés");
        r.szamAllo = r.szamFekvo = QStringLiteral("Rend.sorszám");
        r.nevAllo = r.nevFekvo = QStringLiteral("Rendelés");
        r.peldanyFeliratok = false;
        return r;
    }();
    return e;
}

QString SzallitoAzazSor(double netto, double afa) {
    // Brutto gets "Ft" here. The words round ties to even, so a gross of 1234.5 is written as
    // 1234.
    const std::optional<QString> szavak = OsszegBetuvel(Brutto(netto, afa, kFt));
    if (!szavak) return {};
    return QStringLiteral("azaz  ") + *szavak + QStringLiteral("  00/100 Ft");
}

std::unique_ptr<report::TXReport> SzallitoJelentes(bool allo, const TSzamlaForras& forras,
                                                   const TSzallitoElrendezes& e) {
    // Works on a copy, leaving the caller's source untouched.
    TSzamlaForras f = forras;
    f.deviza = kFt;
    f.bizonylatNev = allo ? e.nevAllo : e.nevFekvo;
    f.afaSorok = e.afaSorok;
    f.azazSor = true;
    auto r = std::make_unique<report::TXReport>();
    // The portrait and landscape reports carry different names.
    r->SetName(allo ? QStringLiteral("XReport1") : QStringLiteral("XReport2"));
    r->SetOrientation(allo ? QPageLayout::Portrait : QPageLayout::Landscape);
    r->SetMargins({10, 10, 10, 10});
    TTervezo t(*r, f);
    if (allo)
        Allo(t, e);
    else
        Fekvo(t, e);
    const QString cim = allo ? e.cimAllo : e.cimFekvo;
    // The title can only be set now, after Allo or Fekvo has created the "cim" label.
    if (report::TXRLabel* c = r->FindLabel(QStringLiteral("cim"))) c->SetText(cim);
    const std::vector<TOszlop> oszlopok = Oszlopok(r->ContentWidth());
    Oszlopfej(t, oszlopok, allo);
    Tetelek(t, oszlopok, allo);
    Osszesito(t, r->ContentWidth(), allo);
    Lablec(t, r->ContentWidth());
    // Called after every band has been added.
    FejlecekCsakTetelekFolott(t);
    for (const char* nev : {"peldanyfelirat", "keszult"})
        if (report::TXRItem* item = r->FindItem(QLatin1String(nev)); item && !e.peldanyFeliratok) item->SetVisible(false);
    r->SetTitle(cim + QLatin1Char(' ') + Szoveg(*f.fej, "KOD"));
    // f.rt is dereferenced, so the source must carry run-time settings.
    SetPrintFont(*r, f.rt->betu1);
    return r;
}

std::unique_ptr<report::TXReport> SzallitoJelentes(const TSzamlaForras& forras, const TSzallitoElrendezes& e) {
    // ALLO_SZAML set gives portrait, otherwise landscape.
    return SzallitoJelentes(Logikai(*forras.fej, "ALLO_SZAML"), forras, e);
}

}  // namespace print
