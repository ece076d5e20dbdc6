/*
 * Builds the four invoice layouts as reports. SzamlaJelentes creates a named A4 page with 10 mm
 * margins and wraps it in a TTervezo. It then hands that to one of Allo, Fekvo, Suru or Ketsoros,
 * which add the first-page header band, the late-payment band, the column-heading band, the item
 * band and the summary bands. After the layout it adds the shared footer, restricts the headers,
 * sets the title and applies the print font. ValasztottElrendezes picks the layout from the
 * header's print flags.
 */
#include "print/szamla_jelentes.h"

#include "print/szamla_blokkok.h"

namespace print {
namespace {

constexpr double kAlloSzelesseg = 190;  // A4 portrait between 10 mm margins

std::unique_ptr<report::TXReport> UjJelentes(const QString& nev, QPageLayout::Orientation irany) {
    auto r = std::make_unique<report::TXReport>();
    r->SetName(nev);
    r->SetOrientation(irany);
    r->SetMargins({10, 10, 10, 10});
    return r;
}

// Every layout's header band prints on the first page only. Its height is what differs: 64 mm
// standing, 66 landscape, 52 dense.
report::TXRHeader* Fejlec(TTervezo& t, double magassag) {
    report::TXRHeader* fej = t.Report().AddHeader(QStringLiteral("fejlec"), magassag);
    fej->SetFirstPageOnly(true);
    return fej;
}

// Column headings over a rule, on every page.
void OszlopfejSav(TTervezo& t, const std::vector<TOszlop>& oszlopok, double magassag, TFeliratok feliratok) {
    // Vonal centres a 1 mm tall line on its y. At y = magassag - 0.5 the rule fills the bottom
    // millimetre of the band, for example 7.5 to 8.5 in an 8.5 mm band.
    report::TXRHeader* sav = t.Report().AddHeader(QStringLiteral("oszlopfej"), magassag);
    OszlopFejlecek(t, sav, oszlopok, 0.5, feliratok);
    t.Vonal(sav, 0, magassag - 0.5, t.Report().ContentWidth());
}

report::TXRDetail* TetelSav(TTervezo& t, double magassag) {
    // One instance of this band prints for each record of the items source.
    report::TXRDetail* sav = t.Report().AddDetail(QStringLiteral("tetelek"), magassag);
    sav->SetData(t.Forras().tetelek);
    return sav;
}

// Title, copy labels, seller, customer and terms as the portrait invoices
// print them, and the late-payment warning under them.
void AlloFejlec(TTervezo& t) {
    const double w = kAlloSzelesseg;
    // The seller block covers x 0–95 and the customer block 100–190 of the 190 mm width, with a 5
    // mm gap between them.
    report::TXRHeader* fej = Fejlec(t, 64);
    CimEsPeldany(t, fej, {0, 0, w, 9}, {0, 9.5, w, 4.5}, {0, 14, w, 4});
    EladoBlokk(t, fej, 0, 19, 95, TFeliratok::Allo);
    VevoBlokk(t, fej, 100, 19, 90, TFeliratok::Allo);
    FeltetelSor(t, fej, 52, w, TFeliratok::Allo);
    KesedelmiSav(t, w);
}

void Allo(TTervezo& t) {
    AlloFejlec(t);
    const std::vector<TOszlop> oszlopok = Oszlopok(kAlloSzelesseg);
    OszlopfejSav(t, oszlopok, 8.5, TFeliratok::Allo);
    TetelSor(t, TetelSav(t, 4.3), oszlopok, 0.15, false);
    OsszesitoSavok(t, kAlloSzelesseg, TFeliratok::Allo);
}

void Fekvo(TTervezo& t) {
    // The landscape width comes from the report rather than a constant. The customer block takes
    // whatever is left after x 150.
    const double w = t.Report().ContentWidth();
    report::TXRHeader* fej = Fejlec(t, 66);
    CimEsPeldany(t, fej, {0, 0, w, 9}, {0, 9.5, w, 4.5}, {0, 14, w, 4});
    EladoBlokk(t, fej, 0, 19, 135, TFeliratok::Fekvo);
    VevoBlokk(t, fej, 150, 19, w - 150, TFeliratok::Fekvo);
    // The licence number with its caption; both left out when it is empty.
    const QString igazolvany = t.Rt().string2.trimmed();
    // Both labels are always added and only hidden, so the terms at y 53 keep their place whether
    // or not the number prints.
    report::TXRLabel* felirat = t.Felirat(fej, {0, 46, 45, 4.5}, QStringLiteral("Vállalkozói igazolvány száma:"));
    report::TXRLabel* ertek = t.Ertek(fej, QStringLiteral("vallalkozoi"), {45, 46, 90, 4.5}, igazolvany, {8, true});
    felirat->SetVisible(!igazolvany.isEmpty());
    ertek->SetVisible(!igazolvany.isEmpty());
    FeltetelSor(t, fej, 53, w, TFeliratok::Fekvo);
    KesedelmiSav(t, w);
    const std::vector<TOszlop> oszlopok = Oszlopok(w);
    OszlopfejSav(t, oszlopok, 8.5, TFeliratok::Fekvo);
    TetelSor(t, TetelSav(t, 4.5), oszlopok, 0.25, true, 7.5);
    OsszesitoSavok(t, w, TFeliratok::Fekvo);
}

// More items to a page: a lower header with the copy labels at the top
// right, and a single-height item line.
void Suru(TTervezo& t) {
    const double w = kAlloSzelesseg;
    report::TXRHeader* fej = Fejlec(t, 52);
    // In the dense layout the title is centred in the middle 90 mm (x 50 to w - 50) and the two
    // copy labels stack in the right 60 mm. This lets seller and customer start at y 8 instead of
    // 19.
    CimEsPeldany(t, fej, {50, 0, w - 100, 8}, {w - 60, 0, 60, 4}, {w - 60, 4, 60, 4}, kJobbra);
    EladoBlokk(t, fej, 0, 8, 95, TFeliratok::Allo);
    VevoBlokk(t, fej, 100, 8, 90, TFeliratok::Allo);
    FeltetelSor(t, fej, 41, w, TFeliratok::Allo);
    KesedelmiSav(t, w);
    const std::vector<TOszlop> oszlopok = Oszlopok(w);
    OszlopfejSav(t, oszlopok, 8, TFeliratok::Allo);
    TetelSor(t, TetelSav(t, 3.8), oszlopok, 0, true, 6.5);
    OsszesitoSavok(t, w, TFeliratok::Allo);
}

// Two lines to an item in a frame: the name alone on the first, the
// figures on the second.
void Ketsoros(TTervezo& t) {
    const double w = kAlloSzelesseg;
    AlloFejlec(t);
    // The last value of each column is its y inside the item band. The name fills the whole first
    // line and the figures share the second line at 4.2 mm.
    std::vector<TOszlop> oszlopok = {
        {TOszlopFajta::Nev, 1, w - 2, 0},          {TOszlopFajta::Itj, 1, 30, 4.2},
        {TOszlopFajta::Mennyiseg, 31, 18, 4.2},    {TOszlopFajta::Megyseg, 50, 10, 4.2},
        {TOszlopFajta::Egysegar, 60, 27, 4.2},     {TOszlopFajta::Ertek, 87, 28, 4.2},
        {TOszlopFajta::Afa, 115, 12, 4.2},         {TOszlopFajta::AfaErtek, 127, 28, 4.2},
        {TOszlopFajta::Brutto, 155, 34, 4.2}};
    // Headings: the name's on a line of its own above the others.
    std::vector<TOszlop> fejlecek = oszlopok;
    // In the 15 mm heading band the name heading sits at y 0 and all other headings at y 7.
    for (TOszlop& o : fejlecek) o.y = o.fajta == TOszlopFajta::Nev ? 0 : 7;
    OszlopfejSav(t, fejlecek, 15, TFeliratok::Allo);
    report::TXRDetail* tetelek = TetelSav(t, 9.2);
    // The frame starts 0.2 mm down and is 8.8 mm tall, so it stays inside the 9.2 mm item band.
    t.Keret(tetelek, {0, 0.2, w, 8.8});
    TetelSor(t, tetelek, oszlopok, 0.4, true);
    OsszesitoSavok(t, w, TFeliratok::Allo);
}

}  // namespace

std::unique_ptr<report::TXReport> SzamlaJelentes(TSzamlaElrendezes elrendezes, const TSzamlaForras& forras) {
    // The names are indexed by the enum's value, so their order must match Allo, Fekvo, Suru,
    // Ketsoros.
    static const char* const nevek[] = {"XReport1", "XReport2", "SURU", "KETSOROS"};
    const bool fekvo = elrendezes == TSzamlaElrendezes::Fekvo;
    auto r = UjJelentes(QString::fromLatin1(nevek[static_cast<int>(elrendezes)]),
                        fekvo ? QPageLayout::Landscape : QPageLayout::Portrait);
    TTervezo t(*r, forras);
    switch (elrendezes) {
    case TSzamlaElrendezes::Allo: Allo(t); break;
    case TSzamlaElrendezes::Fekvo: Fekvo(t); break;
    case TSzamlaElrendezes::Suru: Suru(t); break;
    case TSzamlaElrendezes::Ketsoros: Ketsoros(t); break;
    }
    // Added after the layout's bands, for every layout.
    Lablec(t, r->ContentWidth());
    FejlecekCsakTetelekFolott(t);
    // The title is the caption text, a space and the document number, with the number's trailing
    // blanks dropped by Szoveg.
    r->SetTitle(CimSzoveg(forras) + QLatin1Char(' ') + Szoveg(*forras.fej, "KOD"));
    // This comes last so the font reaches every TXRLabel-numbered caption the layout and footer
    // added.
    SetPrintFont(*r, forras.rt->betu1);
    return r;
}

TSzamlaElrendezes ValasztottElrendezes(const report::TXRData& fej, TJelentesMod mod) {
    // A cleared ALLO_SZAML gives landscape even for a delivery note. A delivery note is otherwise
    // always standard portrait. SURU wins when both SURU and KETSOROS are set.
    if (!Logikai(fej, "ALLO_SZAML")) return TSzamlaElrendezes::Fekvo;
    if (mod == TJelentesMod::Szallito) return TSzamlaElrendezes::Allo;
    if (Logikai(fej, "SURU")) return TSzamlaElrendezes::Suru;
    if (Logikai(fej, "KETSOROS")) return TSzamlaElrendezes::Ketsoros;
    return TSzamlaElrendezes::Allo;
}

}  // namespace print
