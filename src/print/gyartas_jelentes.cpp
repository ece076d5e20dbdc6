/*
 * Builds the production reports on one shared frame. Keret makes the page and the first-page
 * header, with the part table, the VAT table, the totals and the footer. It returns them in a
 * TKeret, and the caller fills the header band and may add its own summary bands. Kesz then sets
 * the font and hands the report out. The report and the designer are held on the heap, so moving
 * TKeret keeps the designer's reference to the report valid.
 */
#include "print/gyartas_jelentes.h"

#include "print/beszerzes_jelentes.h"
#include "print/egyszeru_nyomtatas.h"
#include "print/osszeg_betuvel.h"
#include "print/szamla_blokkok.h"

#include <QLatin1String>

#include <algorithm>

namespace print {
namespace {

// The rows of the VAT breakdown: one base per rate.
std::vector<TAfaSor> GyartasAfaSorok() {
    // The 0 % row is the only one with the last flag cleared. The rates are listed in increasing
    // order.
    return {{" 0%", "AFAALAP0", 0, false},
            {" 5%", "AFAALAP5", 5, true},
            {"12%", "AFAALAP12", 12, true},
            {"15%", "AFAALAP15", 15, true},
            {"18%", "AFAALAP18", 18, true},
            {"25%", "AFAALAP25", 25, true},
            {"27%", "AFAALAP27", 27, true}};
}

// The part columns across the page: the article number (after the VTSZ on
// a sheet), the name and the receipt's value columns.
std::vector<TOszlop> ReszOszlopok(double szelesseg, bool vtsz) {
    std::vector<TOszlop> o;
    double x = 0;
    // Each column starts where the previous one ended; `x` is the running left edge.
    auto oszlop = [&](TOszlopFajta f, double w, QString felirat = {}) {
        o.push_back({f, x, w, 0, std::move(felirat)});
        x += w;
    };
    if (vtsz) oszlop(TOszlopFajta::Itj, 14, QStringLiteral("VTSZ"));
    oszlop(TOszlopFajta::Cikkszam, 20);
    // The name takes whatever width is left over. The columns after it need 123 mm: 14 for the
    // quantity, 1 for the gap, then 9 + 20 + 22 + 9 + 21 + 27. With w = 190 and no VTSZ the name
    // is 190 − 20 − 123 = 47 mm; with the VTSZ it is 33 mm. Either way it ends at 67.
    oszlop(TOszlopFajta::Nev, szelesseg - x - 123);
    oszlop(TOszlopFajta::Mennyiseg, 14);
    x += 1;  // the unit stands apart from the quantity
    for (auto [f, w] : {std::pair{TOszlopFajta::Megyseg, 9.0}, {TOszlopFajta::Egysegar, 20.0},
                        {TOszlopFajta::Ertek, 22.0}, {TOszlopFajta::Afa, 9.0}, {TOszlopFajta::AfaErtek, 21.0},
                        {TOszlopFajta::Brutto, 27.0}})
        oszlop(f, w);
    return o;
}

// "Kiállította" and "Ellenörizte" under two signature lines.
void Alairasok(TTervezo& t, double szelesseg) {
    AlairasSav(t, szelesseg, QStringLiteral("Kiállította"), QStringLiteral("Ellenörizte"));
}

// The report frame: page, title, the item bands under their headings,
// the summary with the VAT table and the totals, and the footer. The
// caller fills the first page's header band `fej` and adds its own
// summary bands.
struct TKeret {
    std::unique_ptr<report::TXReport> r;
    std::unique_ptr<TTervezo> t;
    report::TXRHeader* fej;
    report::TXRSummary* osszesito;
    double w;
};

TKeret Keret(TSzamlaForras forras, const QString& cim, double fejMagassag, bool vtsz,
             const QString& nettoFelirat) {
    // The production VAT rows replace the source's rows in the local copy before the designer is
    // built from it.
    forras.afaSorok = GyartasAfaSorok();
    TKeret k;
    k.r = std::make_unique<report::TXReport>();
    k.r->SetName(QStringLiteral("XReport1"));
    k.r->SetOrientation(QPageLayout::Portrait);
    k.r->SetMargins({10, 10, 10, 10});
    k.w = k.r->ContentWidth();
    k.t = std::make_unique<TTervezo>(*k.r, forras);
    TTervezo& t = *k.t;
    k.fej = k.r->AddHeader(QStringLiteral("fejlec"), fejMagassag);
    k.fej->SetFirstPageOnly(true);
    t.Ertek(k.fej, QStringLiteral("cim"), {0, 0, k.w, 9}, cim, {16, true, kKozepre});
    const std::vector<TOszlop> oszlopok = ReszOszlopok(k.w, vtsz);
    AlloTetelTabla(t, oszlopok, true);
    // The summary band is kept in TKeret so callers can place more items in it, such as the
    // sheet's total in words.
    k.osszesito = k.r->AddSummary(QStringLiteral("osszesito"), 50);
    AfaTabla(t, k.osszesito, 2);
    // The totals take the right 95 mm, but never start left of 100 mm: with w = 190 they start at
    // 100 and are 90 wide.
    const double vx = std::max(100.0, k.w - 95);
    Vegosszegek(t, k.osszesito, vx, 3, k.w - vx, false, nettoFelirat);
    Lablec(t, k.w);
    FejlecekCsakTetelekFolott(t);
    k.r->SetTitle(cim + QLatin1Char(' ') + Szoveg(*forras.fej, "KOD"));
    return k;
}

// Sets the print font and hands over the report; TKeret keeps its designer, which dies with it.
std::unique_ptr<report::TXReport> Kesz(TKeret& k) {
    SetPrintFont(*k.r, k.t->Rt().betu1);
    return std::move(k.r);
}

// The assembly and disassembly documents share this layout and differ only in their title.
std::unique_ptr<report::TXReport> GyartasBontas(TSzamlaForras forras, const QString& cim) {
    forras.bizonylatNev = QStringLiteral("Gyártás");
    TKeret k = Keret(forras, cim, 58, false, {});
    TTervezo& t = *k.t;
    EladoBlokk(t, k.fej, 0, 12, 95, TFeliratok::Allo, QString());
    // The product block is 90 mm wide at the right edge, with 30 mm captions for the long
    // "Gyártott darabszám" caption.
    const std::vector<report::TXRLabel*> termek =
        AdatBlokk(t, k.fej, k.w - 90, 12, 90, QStringLiteral("Késztermék adatai"),
                  {{"Neve:", "AVNEV"}, {"", "AVNEV1"}, {"Gyártott darabszám: ", "KESZLET"}, {"Megjegyzés:", "DCSEKKSZAM"}},
                  30);
    // Index 2 is the KESZLET line, so the produced quantity prints in the quantity format.
    termek[2]->SetDisplayFormat(kMennyFormatum);
    Feltetelek(t, k.fej, 46, k.w, {{"Bizonylatszám", "KOD"}, {"Bevétel kelte", "DATUM"}});
    Alairasok(t, k.w);
    return Kesz(k);
}

}  // namespace

std::unique_ptr<report::TXReport> GyartasJelentes(const TSzamlaForras& forras) {
    return GyartasBontas(forras, QStringLiteral("Termék legyártása"));
}

std::unique_ptr<report::TXReport> BontasJelentes(const TSzamlaForras& forras) {
    return GyartasBontas(forras, QStringLiteral("Termék bontása"));
}

std::unique_ptr<report::TXReport> GyartasiLapJelentes(const TSzamlaForras& forras) {
    // The sheet's header is only 34 mm tall, and its parts carry a VTSZ column.
    TKeret k = Keret(forras, QStringLiteral("Gyártási lap"), 34, true,
                     QStringLiteral("Termék önköltsége  ÁFA nélkül:("));
    TTervezo& t = *k.t;
    Feltetelek(t, k.fej, 11, k.w, {{"KIálítás dátuma", "DATUM"}, {"Gyártási lap sorszáma", "KOD"}});
    t.Felirat(k.fej, {0, 23, k.w, 4}, QStringLiteral("Termék kódja ( cikkszáma ) és mefnevezése"), {8, true});
    t.FejMezo(k.fej, "AVKOD", {0, 27.5, 30, 5}, {9, true});
    t.FejMezo(k.fej, "AVNEV", {30, 27.5, 80, 5}, {9, true});
    t.FejMezo(k.fej, "AVNEV1", {110, 27.5, k.w - 110, 5}, {9, false});
    // The gross total in words.
    report::TXRMemo* azaz = t.Memo(k.osszesito, QStringLiteral("azaz"), {0, 44, k.w, 5}, {}, {9, true});
    // Runs on each refresh. It captures a copy of the source and the memo rather than the
    // designer, and reads the header's current net and VAT on every run.
    t.Frissites([f = t.Forras(), azaz] {
        // The words cover the gross total, the net SZAMLFT plus the VAT AFA_ERTEK.
        const std::optional<QString> szavak = OsszegBetuvel(Szam(*f.fej, "SZAMLFT") + Szam(*f.fej, "AFA_ERTEK"));
        // The memo is left empty when the conversion gives nothing or an empty text.
        azaz->SetText(szavak && !szavak->isEmpty()
                          ? QStringLiteral("azaz  ") + *szavak + QStringLiteral("  00/100 Ft")
                          : QString());
    });
    // This summary band comes after the totals band, so the owner's block prints below the totals.
    report::TXRSummary* tulajdonos = k.r->AddSummary(QStringLiteral("tulajdonosSav"), 30);
    EladoBlokk(t, tulajdonos, 0, 2, 110, TFeliratok::Allo, QString());
    Alairasok(t, k.w);
    return Kesz(k);
}

void GyartasNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    // The layout is chosen by the kind's header table. Any table other than the sheet's and the
    // disassembly's gets the assembly layout.
    const QLatin1String fej(fajta.fej);
    JelentesNyomtatasBekotese(fajta, rt, false,
                              fej == QLatin1String("gyartmanyfej.dbf") ? &GyartasiLapJelentes
                              : fej == QLatin1String("bontasfej.dbf")  ? &BontasJelentes
                                                                       : &GyartasJelentes);
}

}  // namespace print
