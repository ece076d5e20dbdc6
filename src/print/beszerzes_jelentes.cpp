/*
 * Builds the two purchase reports from one layout that differs only in its words and flags. Each
 * public builder passes its own static TLap to Jelentes, which fills a first-page header in this
 * order: the title, the own company, the supplier block from AdatBlokk, and the framed terms from
 * Feltetelek. It then adds the invoice's item, summary and footer bands. Only the order report
 * sets `azaz`, so only it gets the late-payment band and the total in words.
 */
#include "print/beszerzes_jelentes.h"

#include "print/szamla_blokkok.h"
#include "report/report_settings.h"

namespace print {

std::vector<report::TXRLabel*> AdatBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                                         const QString& fejlec, const std::vector<TMezoFelirat>& sorok,
                                         double feliratSzelesseg) {
    // The heading takes the first 4 mm. The lines start 0.5 mm below it and are 4.2 mm apart: five
    // lines at y = 12 run from 16.5 to 37.5, above the terms row at 47.
    t.Felirat(band, {x, y, szelesseg, 4}, fejlec, {8, true});
    constexpr double kSor = 4.2;
    const double kFelirat = feliratSzelesseg;
    double sy = y + 4.5;
    std::vector<report::TXRLabel*> ertekek;
    for (const TMezoFelirat& s : sorok) {
        t.Felirat(band, {x, sy, kFelirat, kSor}, QString::fromUtf8(s.felirat));
        // The value fills the rest of the block's width after the caption, e.g. 90 − 18 = 72 mm.
        // Its label is kept so the caller can format it later.
        ertekek.push_back(t.FejMezo(band, s.mezo, {x + kFelirat, sy, szelesseg - kFelirat, kSor}, {8.5, true}));
        sy += kSor;
    }
    return ertekek;
}

void Feltetelek(TTervezo& t, report::TXRBand* band, double y, double szelesseg, const std::vector<TMezoFelirat>& f) {
    constexpr double kMagassag = 10;
    // Every term gets an equal cell, e.g. 190 mm / 6 terms ≈ 31.7 mm. An empty list gives no
    // usable width.
    const double cella = szelesseg / f.size();
    t.Keret(band, {0, y, szelesseg, kMagassag});
    for (size_t i = 0; i < f.size(); ++i) {
        const double x = i * cella;
        // Each inner border is a 1 mm wide vertical line centred on the cell edge, hence x − 0.5.
        // The first cell relies on the outer frame.
        if (i > 0) t.Keret(band, {x - 0.5, y, 1, kMagassag}, report::TXRShapeType::VertLine);
        t.Felirat(band, {x, y + 0.5, cella, 4}, QString::fromUtf8(f[i].felirat), {7, false, kKozepre});
        const QString mezo = QString::fromLatin1(f[i].mezo);
        // A field counts as a date if it is DATUM, ends in _DAT, or is FIZ_HAT. Only those get the
        // date format of the settings; every other field prints as its plain text.
        const bool datum = mezo == QLatin1String("DATUM") || mezo.endsWith(QLatin1String("_DAT")) ||
                           mezo == QLatin1String("FIZ_HAT");
        t.FejMezo(band, f[i].mezo, {x + 0.5, y + 5, cella - 1, 4.5}, {8, true, kKozepre},
                  datum ? report::Settings().DateFormat : QString());
    }
}

namespace {

// The words and switches that tell the receipt and the supplier order apart; the rest of the
// layout is shared.
struct TLap {
    QString cim, bizonylatNev;
    bool azaz;
    std::vector<TMezoFelirat> eladoSorok;  // the supplier block
    std::vector<TMezoFelirat> feltetelek;  // the framed terms
};

// `forras` is taken by value, so the document name and the words flag set here change only this
// report's copy.
std::unique_ptr<report::TXReport> Jelentes(const TLap& lap, TSzamlaForras forras, bool fekvo) {
    forras.bizonylatNev = lap.bizonylatNev;
    forras.azazSor = lap.azaz;
    auto r = std::make_unique<report::TXReport>();
    // The report's name and orientation follow `fekvo` together: XReport2 is landscape and
    // XReport1 is portrait.
    r->SetName(fekvo ? QStringLiteral("XReport2") : QStringLiteral("XReport1"));
    r->SetOrientation(fekvo ? QPageLayout::Landscape : QPageLayout::Portrait);
    r->SetMargins({10, 10, 10, 10});
    // The width is read after the orientation and margins are set, and every block below is laid
    // out across it.
    const double w = r->ContentWidth();
    TTervezo t(*r, forras);
    report::TXRHeader* fej = r->AddHeader(QStringLiteral("fejlec"), 60);
    // The 60 mm header with the parties and terms prints on the first page only.
    fej->SetFirstPageOnly(true);
    t.Ertek(fej, QStringLiteral("cim"), {0, 0, w, 9}, lap.cim, {16, true, kKozepre});
    EladoBlokk(t, fej, 0, 12, 95, TFeliratok::Allo, QStringLiteral("Vevő adatai:"));
    AdatBlokk(t, fej, w - 90, 12, 90, QStringLiteral("Eladó adatai"), lap.eladoSorok);
    Feltetelek(t, fej, 47, w, lap.feltetelek);
    if (lap.azaz) KesedelmiSav(t, w);
    const std::vector<TOszlop> oszlopok = Oszlopok(w);
    AlloTetelTabla(t, oszlopok, false);
    OsszesitoSavok(t, w, TFeliratok::Allo);
    Lablec(t, w);
    // Called after every band has been added.
    FejlecekCsakTetelekFolott(t);
    r->SetTitle(lap.cim + QLatin1Char(' ') + Szoveg(*forras.fej, "KOD"));
    SetPrintFont(*r, forras.rt->betu1);
    return r;
}

}  // namespace

std::unique_ptr<report::TXReport> BevetelJelentes(const TSzamlaForras& forras) {
    // Built once on the first call and reused for every later receipt.
    static const TLap lap{QStringLiteral("Bevételezés"),
                          QStringLiteral("Bevétel"),
                          false,
                          {{"Neve:", "AVNEV"}, {"", "AVNEV1"}, {"Település:", "AVVAROS"}, {"Címe:", "AVCIM"},
                           {"Ir.szám:", "AVIRSZAM"}},
                          {{"Megrendelés módja", "DCSEKKSZAM"},
                           {"Fizetés módja", "FIZMOD"},
                           {"Teljesítés dátuma", "TELJ_DAT"},
                           {"Bevétel kelte", "DATUM"},
                           {"Fizetési határideje", "FIZ_HAT"},
                           {"Bizonylatszám", "KOD"}}};
    return Jelentes(lap, forras, false);
}

std::unique_ptr<report::TXReport> RendelesJelentes(const TSzamlaForras& forras) {
    static const TLap lap{QStringLiteral("Megrendelés beszállitó felé"),
                          QStringLiteral("Ajánlat"),
                          true,
                          {{"Neve", "AVNEV"}, {"", "AVNEV1"}, {"Címe", "AVCIM"}, {"Ir.szám", "AVIRSZAM"},
                           {"Adószám", "AVADOSZAM"}},
                          {{"Megrendelés módja", "DCSEKKSZAM"},
                           {"Fizetés módja", "FIZMOD"},
                           {"Ajánlat kelte", "DATUM"},
                           {"Fizetési határidö:", "FIZ_HAT"},
                           {"Ajánlatszám", "KOD"}}};
    // The order prints landscape unless the header's ALLO_SZAML is set.
    return Jelentes(lap, forras, !Logikai(*forras.fej, "ALLO_SZAML"));
}

}  // namespace print
