/*
 * Builds the shared invoice blocks on report bands through the TTervezo, placing labels, memos,
 * frames and pictures in millimetres from a given origin. Several blocks return the height they
 * used, so the caller can stack the next block below. Values that depend on the current document
 * are filled in callbacks registered with t.Frissites, which capture the source and the created
 * items. Item-line values instead bind to the item data set or compute their text in per-label
 * BeforePrint handlers. Bands that may have nothing to show carry a BeforePrint that clears the
 * print flag. FejlecekCsakTetelekFolott needs the "oszlopfej" header and the summaries to exist
 * already, since it looks them up and wraps the first summary's current handler.
 */
#include "print/szamla_blokkok.h"

#include "platform/resources.h"
#include "print/szamla_ertekek.h"
#include "report/number_format.h"
#include "report/report_settings.h"

#include <algorithm>
#include <array>

namespace print {

const QString kPenzFormatum = QStringLiteral("#,##0.00");
const QString kMennyFormatum = QStringLiteral("#,##0.##");

namespace {

constexpr double kSor = 4.2;  // line pitch of the blocks, mm
// Whole-forint pattern, used for the gross total when the currency is forint, because Brutto
// rounds that amount.
const QString kFtEgesz = QStringLiteral("#,##0");

// Read from the report settings on each call, so a format cell takes the setting in force when the
// block is built.
QString DatumFormatum() { return report::Settings().DateFormat; }

// An explicit currency on the source wins; otherwise the header's VALUTAKOD is used, and Deviza
// turns a blank code into "Ft". It is read through f.fej, so it follows the header of each run.
QString Penznem(const TSzamlaForras& f) {
    return f.deviza.isEmpty() ? Deviza(Szoveg(*f.fej, "VALUTAKOD")) : f.deviza;
}

// A caption completed with the header's currency before every run:
// elotag + currency + ")".
void DevizasFelirat(TTervezo& t, report::TXRTextItem* item, const QString& elotag) {
    // The init-capture copies the source, while its fej still reaches the header that is current
    // when the callback runs.
    t.Frissites([f = t.Forras(), item, elotag] { item->SetText(elotag + Penznem(f) + QLatin1Char(')')); });
}

}  // namespace

// Delivery-note mode takes precedence over preview, and preview over the source's cim callback.
// "SZÁMLA" is used only when there is no callback.
QString CimSzoveg(const TSzamlaForras& forras) {
    if (forras.mod == TJelentesMod::Szallito) return QStringLiteral("SZÁLLITÓLEVÉL");
    if (forras.elonezet) return QStringLiteral("Nyomtatási kép");
    return forras.cim ? forras.cim(*forras.fej) : QStringLiteral("SZÁMLA");
}

void CimEsPeldany(TTervezo& t, report::TXRBand* band, const QRectF& cim, const QRectF& felirat,
                  const QRectF& keszult, Qt::Alignment igazitas) {
    // The title is set once at build time, so it reflects the mode and preview flag in force when
    // the layout is built, not at each run.
    t.Ertek(band, QStringLiteral("cim"), cim, CimSzoveg(t.Forras()), {16, true, kKozepre});
    report::TXRLabel* fl = t.Ertek(band, QStringLiteral("peldanyfelirat"), felirat, {}, {9, true, igazitas});
    report::TXRLabel* k = t.Ertek(band, QStringLiteral("keszult"), keszult, {}, {8, false, igazitas});
    // Both copy texts depend on the header's print count (NY_PELDANY), the configured copies and
    // the single-sheet flag, so they are recomputed before every run.
    t.Frissites([f = t.Forras(), fl, k] {
        const TPeldanyFeliratok p = PeldanyFeliratok(static_cast<int>(Szam(*f.fej, "NY_PELDANY")),
                                                     f.rt->peldanysz, f.rt->leporello);
        fl->SetText(p.felirat);
        k->SetText(p.keszult);
    });
}

// Returns the distance from y to the bottom of the last row. Portrait: sy ends at y+4.5+5·4.2 =
// y+25.5, so it returns 29.7. Landscape has no licence row and returns 25.5.
double EladoBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                  TFeliratok feliratok, const QString& fejlec) {
    const data::TRuntime& rt = t.Rt();
    const bool fekvo = feliratok == TFeliratok::Fekvo;
    t.Felirat(band, {x, y, szelesseg, 4}, fekvo ? fejlec + QLatin1Char(':') : fejlec, {8, true});
    // With the logo switched off the picture is hidden and the texts take
    // its place; a logo file that cannot be read only leaves it empty.
    constexpr double kLogo = 24;
    // The picture is always added, so the "logo" item exists even when it is hidden. It is 4·4.2+1
    // = 17.8 mm tall, next to four text rows.
    report::TXRPicture* logo = band->AddPicture(QStringLiteral("logo"), {x, y + 4.5, kLogo, 4 * kSor + 1});
    if (rt.kellLogo) logo->LoadFromFile(platform::ResourcePath(t.Forras().logoFajl));
    logo->SetVisible(rt.kellLogo);
    // With the logo shown, the text column starts 2 mm past the 24 mm picture and its width
    // shrinks by the same amount. For example, 90 mm wide gives tx = x+26 and tw = 64.
    const double tx = rt.kellLogo ? x + kLogo + 2 : x;
    const double tw = szelesseg - (tx - x);
    double sy = y + 4.5;
    t.Ertek(band, QStringLiteral("tulajdonos"), {tx, sy, tw, kSor}, rt.tulajdonos, {9, true});
    // The `sy += kSor` inside the rectangle moves down one row before the item is placed, so the
    // order of these calls fixes the row order.
    t.Ertek(band, QStringLiteral("tulajdon1"), {tx, sy += kSor, tw, kSor}, rt.tulajdon1);
    t.Ertek(band, QStringLiteral("cimsor"), {tx, sy += kSor, tw, kSor},
            rt.irszam.trimmed() + QLatin1Char(' ') + rt.varos.trimmed() + QLatin1Char(' ') + rt.cim.trimmed());
    // A non-blank string1 replaces the runtime tax number.
    const QString adoszam = rt.string1.trimmed().isEmpty() ? rt.adoszam : rt.string1;
    const std::pair<QString, QString> sorok[2] = {
        {QStringLiteral("Adószám:"), adoszam}, {QStringLiteral("Bank:"), rt.bank}};
    for (int i = 0; i < 2; ++i) {
        // Landscape captions swap the two rows, so the bank comes first.
        const auto& [felirat, ertek] = sorok[fekvo ? 1 - i : i];
        sy += kSor;
        t.Felirat(band, {tx, sy, 15, kSor}, felirat);
        // The item name is chosen by comparing the caption, so each value keeps its own name
        // whichever order the rows take.
        t.Ertek(band, felirat == sorok[0].first ? QStringLiteral("adoszam") : QStringLiteral("bank"),
                {tx + 15, sy, tw - 15, kSor}, ertek.trimmed());
    }
    if (!fekvo) {
        // Portrait only. When it is blank, the row is hidden but still counted in the returned
        // height.
        report::TXRLabel* ig = t.Ertek(band, QStringLiteral("vallalkozoi"), {x, sy += kSor, szelesseg, kSor},
                                       rt.string2.trimmed());
        ig->SetVisible(!rt.string2.trimmed().isEmpty());
    }
    return sy + kSor - y;
}

// Height is 4.5 plus 4.2 per row. Portrait has six rows (29.7 mm) and landscape five (25.5 mm),
// the same heights EladoBlokk returns.
double VevoBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                 TFeliratok feliratok) {
    const bool fekvo = feliratok == TFeliratok::Fekvo;
    t.Felirat(band, {x, y, szelesseg, 4}, QStringLiteral("Vevő adatai:"), {8, true});
    struct Sor {
        const char* felirat;
        const char* mezo;
    };
    std::vector<Sor> sorok = {{"Neve", "AVNEV"}, {"", "AVNEV1"}, {"Település", "AVVAROS"}, {"Címe", "AVCIM"}};
    if (!fekvo) sorok.push_back({"Ir.szám", "AVIRSZAM"});
    sorok.push_back({"Adószám", "AVADOSZAM"});
    constexpr double kFelirat = 17;
    double sy = y + 4.5;
    for (const Sor& s : sorok) {
        const QString felirat = QString::fromUtf8(s.felirat);
        // The second name line has an empty caption, so only its value is placed, under "Neve".
        if (!felirat.isEmpty())
            t.Felirat(band, {x, sy, kFelirat, kSor}, fekvo ? felirat + QLatin1Char(':') : felirat);
        // FejMezo binds the cell to the named header field, in bold 8.5 pt.
        t.FejMezo(band, s.mezo, {x + kFelirat, sy, szelesseg - kFelirat, kSor}, {8.5, true});
        sy += kSor;
    }
    return sy - y;
}

double FeltetelSor(TTervezo& t, report::TXRBand* band, double y, double szelesseg, TFeliratok feliratok) {
    const bool fekvo = feliratok == TFeliratok::Fekvo;
    // Only the caption texts differ between the layouts; the landscape set always gets the
    // settings' suffix on the number.
    return FeltetelSor(t, band, y, szelesseg,
                       {fekvo ? QStringLiteral("Megrendelés módja:") : QStringLiteral("Megrendelés módja"),
                        fekvo ? QStringLiteral("Fizetés módja:") : QStringLiteral("Fizetés módja"),
                        fekvo ? QStringLiteral("Teljesités dátuma:") : QStringLiteral("Teljesítés dátuma"),
                        fekvo ? QStringLiteral("Számla kelte:") : QStringLiteral("Számla kelte"),
                        fekvo ? QStringLiteral("Fizetési határidő:") : QStringLiteral("Fizetési határidö:"),
                        fekvo ? QStringLiteral("Számlaszám:") : QStringLiteral("Számlaszám")},
                       true);
}

double FeltetelSor(TTervezo& t, report::TXRBand* band, double y, double szelesseg,
                   const std::array<QString, 6>& feliratokSzovege, bool utotaggal) {
    // Header fields of the first five cells; the sixth cell, the document number, is computed in a
    // callback.
    const char* mezok[5] = {"DCSEKKSZAM", "FIZMOD", "TELJ_DAT", "DATUM", "FIZ_HAT"};
    constexpr double kMagassag = 10;
    // Six equal cells, for example 190 / 6 ≈ 31.67 mm each.
    const double cella = szelesseg / 6;
    t.Keret(band, {0, y, szelesseg, kMagassag});
    for (int i = 0; i < 6; ++i) {
        const double x = i * cella;
        // A 1 mm wide vertical line centred on each inner cell boundary.
        if (i > 0) t.Keret(band, {x - 0.5, y, 1, kMagassag}, report::TXRShapeType::VertLine);
        t.Felirat(band, {x, y + 0.5, cella, 4}, feliratokSzovege[i], {7, false, kKozepre});
        const QRectF ertek(x + 0.5, y + 5, cella - 1, 4.5);
        if (i < 5) {
            // Cells 2–4 (TELJ_DAT, DATUM, FIZ_HAT) get the settings' date format; the first two
            // are shown as they are.
            const bool datum = i >= 2;
            t.FejMezo(band, mezok[i], ertek, {8, true, kKozepre}, datum ? DatumFormatum() : QString());
        } else {
            report::TXRLabel* szam = t.Ertek(band, QStringLiteral("szamlaszam"), ertek, {}, {8, true, kKozepre});
            t.Frissites([f = t.Forras(), szam, utotaggal] {
                const QString kod = Szoveg(*f.fej, "KOD");
                // With the suffix, NyomtatottSzam adds "/" and the first character of
                // telephelyKod, e.g. KOD "123 " with "B" gives "123/B". Without it, only the
                // trimmed code is shown.
                szam->SetText(utotaggal ? NyomtatottSzam(kod, f.rt->telephelyKod) : kod.trimmed());
            });
        }
    }
    return kMagassag;
}

void KesedelmiSav(TTervezo& t, double szelesseg) {
    // A 5.5 mm page header printed on the first page only.
    report::TXRHeader* sav = t.Report().AddHeader(QStringLiteral("kesedelmiSav"), 5.5);
    sav->SetFirstPageOnly(true);
    // The warning text is taken from the settings once, at build time, and the BeforePrint below
    // drops the band when it is blank.
    const QString szoveg = t.Rt().kSzoveg.trimmed();
    t.Memo(sav, QStringLiteral("kesedelmi"), {0, 0.5, szelesseg, 4.5}, szoveg, {8, true, Qt::AlignHCenter | Qt::AlignTop});
    sav->BeforePrint = [szoveg](report::TXRBand&, bool& print) { print = !szoveg.isEmpty(); };
}

// ---- Item columns ------------------------------------------------------------

std::vector<TOszlop> Oszlopok(double szelesseg) {
    // Portrait widths; a wider page stretches every column alike.
    const std::vector<TOszlop> allo = {
        {TOszlopFajta::Itj, 0, 17},        {TOszlopFajta::Nev, 17, 53},       {TOszlopFajta::Mennyiseg, 70, 14},
        {TOszlopFajta::Megyseg, 84.5, 8.5}, {TOszlopFajta::Egysegar, 93, 19},  {TOszlopFajta::Ertek, 112, 21},
        {TOszlopFajta::Afa, 133, 9},       {TOszlopFajta::AfaErtek, 142, 21}, {TOszlopFajta::Brutto, 163, 27}};
    // Scales the portrait layout, which ends at 163+27 = 190 mm. At 277 mm the factor is about
    // 1.458, so the 53 mm name column becomes about 77.3 mm.
    const double arany = szelesseg / 190.0;
    std::vector<TOszlop> out;
    // Columns keep the default y of 0 and an empty caption; Cikkszam is not in this list.
    for (TOszlop o : allo) out.push_back({o.fajta, o.x * arany, o.szelesseg * arany});
    return out;
}

namespace {

// Money captions end with "(" because DevizasFelirat appends the currency and ")". Landscape puts
// a space before "(".
QString FejlecSzoveg(TOszlopFajta fajta, bool fekvo) {
    switch (fajta) {
    case TOszlopFajta::Itj: return QStringLiteral("Besorolási kód");
    case TOszlopFajta::Cikkszam: return QStringLiteral("Cikkszám");
    case TOszlopFajta::Nev: return QStringLiteral("Áru, szolgáltatás megnevezése");
    case TOszlopFajta::Mennyiseg: return QStringLiteral("Mennyisége");
    case TOszlopFajta::Egysegar: return fekvo ? QStringLiteral("Nettó egységár (") : QStringLiteral("Nettó egységár(");
    case TOszlopFajta::Ertek: return fekvo ? QStringLiteral("Nettó érték (") : QStringLiteral("Nettó érték(");
    case TOszlopFajta::Afa: return fekvo ? QStringLiteral("ÁFA %") : QStringLiteral("ÁFA%");
    case TOszlopFajta::AfaErtek: return fekvo ? QStringLiteral("ÁFA érték (") : QStringLiteral("ÁFA érték(");
    case TOszlopFajta::Brutto: return fekvo ? QStringLiteral("Bruttó érték (") : QStringLiteral("Bruttó érték(");
    // The unit column gets no heading, since the quantity heading is widened over it.
    case TOszlopFajta::Megyseg: break;
    }
    return {};
}

// The four money columns, whose headings receive the currency.
bool Devizas(TOszlopFajta f) {
    return f == TOszlopFajta::Egysegar || f == TOszlopFajta::Ertek || f == TOszlopFajta::AfaErtek ||
           f == TOszlopFajta::Brutto;
}

// Numeric columns: right-aligned, given a number pattern and hideable on text lines.
bool Szambeli(TOszlopFajta f) { return Devizas(f) || f == TOszlopFajta::Mennyiseg; }

// Item data-set field names. The gross column's name is used only for its label name, since
// TetelSor computes that value.
const char* Mezo(TOszlopFajta f) {
    switch (f) {
    case TOszlopFajta::Itj: return "ITJ";
    case TOszlopFajta::Nev: return "NEV";
    case TOszlopFajta::Mennyiseg: return "KESZLET";
    case TOszlopFajta::Megyseg: return "MEGYSEG";
    case TOszlopFajta::Egysegar: return "EGYSEGAR";
    case TOszlopFajta::Ertek: return "ERTEK";
    case TOszlopFajta::Afa: return "AFA";
    case TOszlopFajta::AfaErtek: return "AFAERTEK";
    case TOszlopFajta::Brutto: return "bruttoertek";
    case TOszlopFajta::Cikkszam: return "CIKKSZAM";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

}  // namespace

void OszlopFejlecek(TTervezo& t, report::TXRBand* band, const std::vector<TOszlop>& oszlopok, double y,
                    TFeliratok feliratok) {
    const bool fekvo = feliratok == TFeliratok::Fekvo;
    for (const TOszlop& o : oszlopok) {
        if (o.fajta == TOszlopFajta::Megyseg) continue;
        double szelesseg = o.szelesseg;
        // Widened to the right edge of the unit column, e.g. portrait 84.5+8.5−70 = 23 mm.
        if (o.fajta == TOszlopFajta::Mennyiseg)  // over the unit too
            for (const TOszlop& m : oszlopok)
                if (m.fajta == TOszlopFajta::Megyseg) szelesseg = m.x + m.szelesseg - o.x;
        const Qt::Alignment igazitas = (o.fajta == TOszlopFajta::Afa ? Qt::AlignHCenter
                                        : Szambeli(o.fajta)          ? Qt::AlignRight
                                                                     : Qt::AlignLeft) |
                                       Qt::AlignBottom;
        // A caption set on the column overrides the standard one.
        const QString felirat = o.felirat.isEmpty() ? FejlecSzoveg(o.fajta, fekvo) : o.felirat;
        report::TXRMemo* m =
            t.FeliratMemo(band, {o.x + 0.5, y + o.y, szelesseg - 1, 6.5}, felirat, {6.5, false, igazitas});
        // The memo's text is rebuilt before each run from this caption and the current currency.
        if (Devizas(o.fajta)) DevizasFelirat(t, m, felirat);
    }
}

void TetelSor(TTervezo& t, report::TXRBand* band, const std::vector<TOszlop>& oszlopok, double y,
              bool szovegsorErteke, double pt) {
    const report::TXRDataPtr tetel = t.Forras().tetelek;
    for (const TOszlop& o : oszlopok) {
        // Label names are "t" plus the field, e.g. "tKESZLET"; a 7 pt line gives a label 7·0.5+0.5
        // = 4 mm tall.
        const QString mezo = QString::fromLatin1(Mezo(o.fajta));
        const Qt::Alignment igazitas = o.fajta == TOszlopFajta::Afa ? kKozepre
                                       : Szambeli(o.fajta)          ? kJobbra
                                                                    : Qt::AlignLeft | Qt::AlignVCenter;
        report::TXRLabel* l = t.Ertek(band, QLatin1Char('t') + mezo, {o.x, y + o.y, o.szelesseg, pt * 0.5 + 0.5}, {},
                                      {pt, true, igazitas});
        const bool ertek = Szambeli(o.fajta) || o.fajta == TOszlopFajta::Megyseg;
        // Numeric columns and the unit are hidden on lines whose quantity is zero, unless
        // szovegsorErteke keeps them.
        const bool rejtheto = ertek && !szovegsorErteke;
        if (o.fajta == TOszlopFajta::Afa) {
            // The VAT text comes from AfaOszlop for each row, from the rate and its name; this
            // column is never hidden.
            l->BeforePrint = [tetel](report::TXRLabel& c) {
                c.SetText(AfaOszlop(Szam(*tetel, "AFA"), Szoveg(*tetel, "AFANEV")));
            };
            continue;
        }
        if (o.fajta == TOszlopFajta::Brutto) {
            l->BeforePrint = [tetel, rejtheto](report::TXRLabel& c) {
                // Gross is ERTEK + AFAERTEK of the current item, as money, hidden by the same
                // text-line rule.
                c.SetText(report::FormatNumber(kPenzFormatum, Szam(*tetel, "ERTEK") + Szam(*tetel, "AFAERTEK")));
                c.SetVisible(!rejtheto || Szam(*tetel, "KESZLET") != 0);
            };
            continue;
        }
        // All other columns bind straight to their field in the item data set.
        l->SetData(tetel);
        l->SetDataField(mezo);
        if (Szambeli(o.fajta)) l->SetDisplayFormat(o.fajta == TOszlopFajta::Mennyiseg ? kMennyFormatum : kPenzFormatum);
        if (rejtheto)
            l->BeforePrint = [tetel](report::TXRLabel& c) { c.SetVisible(Szam(*tetel, "KESZLET") != 0); };
    }
}

void AlloTetelTabla(TTervezo& t, const std::vector<TOszlop>& oszlopok, bool szovegsorErteke) {
    // The band is named "oszlopfej", the name FejlecekCsakTetelekFolott looks for; headings start
    // at 0.5 mm and the rule sits at 8 mm.
    report::TXRHeader* oszlopfej = t.Report().AddHeader(QStringLiteral("oszlopfej"), 8.5);
    OszlopFejlecek(t, oszlopfej, oszlopok, 0.5, TFeliratok::Allo);
    t.Vonal(oszlopfej, 0, 8, t.Report().ContentWidth());
    // One 4.3 mm detail band per item, with the 4 mm labels at 0.15 mm.
    report::TXRDetail* tetelek = t.Report().AddDetail(QStringLiteral("tetelek"), 4.3);
    tetelek->SetData(t.Forras().tetelek);
    TetelSor(t, tetelek, oszlopok, 0.15, szovegsorErteke);
}

// ---- Summary -------------------------------------------------------------------

void AfaTabla(TTervezo& t, report::TXRBand* band, double y) {
    // The box is 96 mm wide and 6+8·4 = 38 mm tall.
    constexpr double kSzelesseg = 96, kAfaSor = 4;
    constexpr size_t kHelyek = 8;  // rows the box has room for
    t.Keret(band, {0, y, kSzelesseg, 6 + kHelyek * kAfaSor}, report::TXRShapeType::RoundRect);
    const double oszlopX[3] = {12, 40, 68};
    const QString fejlec[3] = {QStringLiteral("alap("), QStringLiteral("ÁFA("), QStringLiteral("Összesen(")};
    for (int i = 0; i < 3; ++i)
        DevizasFelirat(t, t.Felirat(band, {oszlopX[i], y + 1, 27, 4}, fejlec[i], {7, true, kJobbra}), fejlec[i]);
    // The source's own rows, or the ten standard ones when it names none.
    const std::vector<TAfaSor> sorok = t.Forras().afaSorok.empty()
                                           ? std::vector<TAfaSor>(AfaSorok().begin(), AfaSorok().end())
                                           : t.Forras().afaSorok;
    // Each row has its items; those the document shows move to the box's
    // places in order, the others are hidden.
    std::vector<std::array<report::TXRItem*, 4>> sorElemek;
    for (size_t i = 0; i < sorok.size(); ++i) {
        const TAfaSor& s = sorok[i];
        // Build-time places only; rows past the eighth all start on the last place, and the
        // refresh below sets the final tops.
        const double sy = y + 5.5 + std::min<size_t>(i, kHelyek - 1) * kAfaSor;
        const QString cimke = QString::fromUtf8(s.cimke);
        report::TXRItem* felirat = t.Felirat(band, {2, sy, 10, kAfaSor}, cimke, {7.5, true});
        // Suffix of the item names from the caption: " 5%" gives "afa5" and "ossz5", "AKK" gives
        // "afaakk". The base label is named after its field.
        const QString utotag = cimke.trimmed().remove(QLatin1Char('%')).toLower();
        report::TXRLabel* alap = t.Ertek(band, QString::fromLatin1(s.alapMezo), {oszlopX[0], sy, 27, kAfaSor}, {}, {7.5, false, kJobbra});
        report::TXRLabel* afa = t.Ertek(band, QStringLiteral("afa") + utotag, {oszlopX[1], sy, 27, kAfaSor}, {}, {7.5, false, kJobbra});
        report::TXRLabel* ossz = t.Ertek(band, QStringLiteral("ossz") + utotag, {oszlopX[2], sy, 27, kAfaSor}, {}, {7.5, false, kJobbra});
        sorElemek.push_back({felirat, alap, afa, ossz});
        // Base from the header field; VAT and total from the row's own Afa and Osszesen.
        t.Frissites([f = t.Forras(), s, alap, afa, ossz] {
            const double a = Szam(*f.fej, s.alapMezo);
            alap->SetText(report::FormatNumber(kPenzFormatum, a));
            afa->SetText(report::FormatNumber(kPenzFormatum, s.Afa(a)));
            ossz->SetText(report::FormatNumber(kPenzFormatum, s.Osszesen(a)));
        });
    }
    // Hides every row, then shows the chosen ones on consecutive places in table order. For
    // example, chosen rows {0,3,9} move to y+5.5, y+9.5 and y+13.5.
    t.Frissites([f = t.Forras(), sorok, sorElemek, y] {
        std::vector<double> alapok;
        for (const TAfaSor& s : sorok) alapok.push_back(Szam(*f.fej, s.alapMezo));
        const std::vector<size_t> lathato = LathatoAfaSorok(sorok, alapok, kHelyek);
        for (auto& elemek : sorElemek)
            for (report::TXRItem* e : elemek) e->SetVisible(false);
        for (size_t hely = 0; hely < lathato.size(); ++hely)
            for (report::TXRItem* e : sorElemek[lathato[hely]]) {
                e->SetVisible(true);
                e->SetTop(y + 5.5 + hely * kAfaSor);
            }
    });
}

void Vegosszegek(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg, bool fekvo,
                 const QString& nettoFelirat) {
    // The values fill the last 32 mm of the block; captions take the rest.
    const double ertekX = x + szelesseg - 32;
    const QString nev = t.Forras().bizonylatNev;
    // Portrait puts a colon before "(", landscape a space.
    const QString netto = !nettoFelirat.isEmpty() ? nettoFelirat
                          : nev + (fekvo ? QStringLiteral(" végösszege ÁFA nélkül (") : QStringLiteral(" végösszege ÁFA nélkül:("));
    const QString afa = fekvo ? QStringLiteral("Felszámított adó, ÁFA összege (")
                              : QStringLiteral("Felszámított adó, ÁFA összege:(");
    const QString ossz = fekvo ? QStringLiteral("Összesen (") : QStringLiteral("Összesen:(");
    DevizasFelirat(t, t.Felirat(band, {x, y, ertekX - x, 4.5}, netto), netto);
    t.FejMezo(band, "SZAMLFT", {ertekX, y, 32, 4.5}, {8, false, kJobbra}, kPenzFormatum);
    DevizasFelirat(t, t.Felirat(band, {x, y + 5, ertekX - x, 4.5}, afa), afa);
    t.FejMezo(band, "AFA_ERTEK", {ertekX, y + 5, 32, 4.5}, {8, false, kJobbra}, kPenzFormatum);
    t.Vonal(band, x, y + 10.5, szelesseg);
    DevizasFelirat(t, t.Felirat(band, {x, y + 11.5, ertekX - x, 5.5}, ossz, {10, true}), ossz);
    // The gross value starts 8 mm left of the value column and is 40 mm wide, room for its larger
    // bold type.
    report::TXRLabel* osszesen = t.Ertek(band, QStringLiteral("osszesen"), {ertekX - 8, y + 11.5, 40, 5.5}, {}, {10, true, kJobbra});
    report::TXRLabel* storno = t.Ertek(band, QStringLiteral("storno"), {x, y + 18, szelesseg, 4.5});
    t.Frissites([f = t.Forras(), osszesen, storno] {
        const QString deviza = Penznem(f);
        // For forint, Brutto rounds the amount and the whole-forint pattern is used; other
        // currencies keep two decimals.
        const double brutto = Brutto(Szam(*f.fej, "SZAMLFT"), Szam(*f.fej, "AFA_ERTEK"), deviza);
        osszesen->SetText(report::FormatNumber(Forintos(deviza) ? kFtEgesz : kPenzFormatum, brutto));
        const QString s = Szoveg(*f.fej, "STORNO");
        storno->SetText(QStringLiteral("Sztornózott bizonylat számlaszáma: ") + s);
        // The storno line, 18 mm below y, is shown only when the header's STORNO is not blank.
        storno->SetVisible(!s.trimmed().isEmpty());
    });
}

namespace {

// A summary band holding one stretching memo, left out when it has nothing
// to say.
report::TXRMemo* MemoSav(TTervezo& t, const QString& nev, double szelesseg, TBetu betu) {
    // The band is named nev + "Sav". Because the check reads the memo at print time, text set at
    // build time or in a refresh both decide it.
    report::TXRSummary* sav = t.Report().AddSummary(nev + QStringLiteral("Sav"), 6);
    report::TXRMemo* memo = t.Memo(sav, nev, {0, 1, szelesseg, 4.5}, {}, betu);
    sav->BeforePrint = [memo](report::TXRBand&, bool& print) { print = !memo->Text().trimmed().isEmpty(); };
    return memo;
}

}  // namespace

void OsszesitoSavok(TTervezo& t, double szelesseg, TFeliratok feliratok) {
    const bool fekvo = feliratok == TFeliratok::Fekvo;
    // A 50 mm band: VAT box from 2 to 40 mm, totals from 3 mm, the "azaz" memo at 44 mm.
    report::TXRSummary* sav = t.Report().AddSummary(QStringLiteral("osszesito"), 50);
    AfaTabla(t, sav, 2);
    // Totals start at 100 mm or 95 mm before the right edge, whichever is further right. At 190
    // this gives x = 100 and width 90; at 277 it gives x = 182 and width 95.
    const double vx = std::max(100.0, szelesseg - 95);
    Vegosszegek(t, sav, vx, 3, szelesseg - vx, fekvo);
    report::TXRMemo* azaz = t.Memo(sav, QStringLiteral("azaz"), {0, 44, szelesseg, 5}, {}, {9, true});
    t.Frissites([f = t.Forras(), azaz] {
        const QString sor = AzazSor(Szam(*f.fej, "SZAMLFT"), Szam(*f.fej, "AFA_ERTEK"), Penznem(f));
        azaz->SetText(sor);
        // Hidden when the source turns the line off or AzazSor returns empty text.
        azaz->SetVisible(f.azazSor && !sor.isEmpty());
    });
    MentessegSav(t, szelesseg);
    report::TXRMemo* altalanos = MemoSav(t, QStringLiteral("altalanos"), szelesseg, {8, false});
    // The general remark comes from the settings once, at build time.
    altalanos->SetText(t.Rt().szSzoveg.trimmed());
    AlairasSav(t, szelesseg);
    report::TXRMemo* megjegyzes = MemoSav(t, QStringLiteral("MEGJEGYZES"), szelesseg, {8, false});
    // Named "MEGJEGYZES" on band "MEGJEGYZESSav", refreshed from the header's field of the same
    // name.
    t.Frissites([f = t.Forras(), megjegyzes] { megjegyzes->SetText(Szoveg(*f.fej, "MEGJEGYZES")); });
}

void MentessegSav(TTervezo& t, double szelesseg) {
    report::TXRMemo* memo = MemoSav(t, QStringLiteral("mentesseg"), szelesseg, {7.5, false});
    // Stretches with its lines; without a runtime the text stays empty and MemoSav drops the band.
    memo->SetStretch(true);
    t.Frissites([f = t.Forras(), memo] {
        memo->SetText(f.rt ? MentessegiSorok(*f.tetelek, *f.rt) : QString());
    });
}

void AlairasSav(TTervezo& t, double szelesseg, const QString& bal, const QString& jobb) {
    report::TXRSummary* sav = t.Report().AddSummary(QStringLiteral("alairas"), 20);
    constexpr double kVonal = 60;
    t.Vonal(sav, 10, 13, kVonal);
    t.Vonal(sav, szelesseg - 10 - kVonal, 13, kVonal);
    t.Felirat(sav, {10, 14, kVonal, 4.5}, bal, {8, false, kKozepre});
    const QString nev = t.Rt().alairas.trimmed();
    // An explicit `jobb` wins, then the settings' signature name, then "Átadó".
    const QString jobbSzoveg = !jobb.isEmpty() ? jobb : nev.isEmpty() ? QStringLiteral("Átadó") : nev;
    t.Ertek(sav, QStringLiteral("alairasnev"), {szelesseg - 10 - kVonal, 14, kVonal, 4.5}, jobbSzoveg,
            {8, false, kKozepre});
}

void FejlecekCsakTetelekFolott(TTervezo& t) {
    report::TXRBand* fejlecek = t.Report().FindBand(QStringLiteral("oszlopfej"));
    // Without the headings band or any summary nothing changes.
    if (!fejlecek || t.Report().Summaries().empty()) return;
    report::TXRBand* osszesito = t.Report().Summaries().front().get();
    auto vege = std::make_shared<bool>(false);
    // The flag is shared by three callbacks and reset before each run, so the headings come back
    // for a new run.
    t.Frissites([vege] { *vege = false; });
    auto elozo = osszesito->BeforePrint;
    // The first summary sets the flag when it is about to print, then calls any handler it had
    // before. From then on the headings band clears its print flag.
    osszesito->BeforePrint = [vege, elozo](report::TXRBand& band, bool& print) {
        *vege = true;
        if (elozo) elozo(band, print);
    };
    // Replaces any BeforePrint the headings band had.
    fejlecek->BeforePrint = [vege](report::TXRBand&, bool& print) { print = !*vege; };
}

void Lablec(TTervezo& t, double szelesseg) {
    // A 6 mm page footer with a rule at 1 mm.
    report::TXRFooter* lab = t.Report().AddFooter(QStringLiteral("lablec"), 6);
    t.Vonal(lab, 0, 1, szelesseg);
    // The left 70% holds the program line with the runtime version appended.
    t.Ertek(lab, QStringLiteral("azonosito"), {0, 1.5, szelesseg * 0.7, 4},
            QStringLiteral("Raktárkészlet kezelő, számlázó program ") + t.Rt().verzio, {6.5});
    report::TXRLabel* oldal = t.Ertek(lab, QStringLiteral("oldalszam"), {szelesseg * 0.7, 1.5, szelesseg * 0.3, 4},
                                      {}, {6.5, false, kJobbra});
    // The right 30% shows page number and page count, e.g. "2. oldal / 3".
    oldal->SetSystemData(report::TXRSystemData::PageOfPages, QStringLiteral("%1. oldal / %2"));
}

}  // namespace print
