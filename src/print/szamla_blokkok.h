// The blocks that every invoice layout prints, each placed on a band at a
// given position: title and copy labels, seller and customer, the framed
// row of terms, the item columns, the VAT breakdown, the totals with the
// "azaz" line, the signatures and the identification line.
#pragma once

#include "print/szamla_tervezo.h"

#include <array>
#include <vector>

namespace print {

// Number patterns of printed values.
extern const QString kPenzFormatum;    // money, two decimals
extern const QString kMennyFormatum;   // quantities, decimals when there are any

// The captions differ slightly between the layouts: the landscape one ends
// them with ":" and spells a few otherwise.
enum class TFeliratok { Allo, Fekvo };

// "SZÁMLA" to the printer, "Nyomtatási kép" in the preview, "SZÁLLITÓLEVÉL"
// in delivery-note mode.
QString CimSzoveg(const TSzamlaForras& forras);

// The title ("cim"), the copy label ("peldanyfelirat") and the copies line
// ("keszult"), all centred in their rectangles.
void CimEsPeldany(TTervezo& t, report::TXRBand* band, const QRectF& cim, const QRectF& felirat,
                  const QRectF& keszult, Qt::Alignment igazitas = kKozepre);

// Seller block at (x, y), `szelesseg` wide: heading, logo ("logo"), owner
// name, second name line, address line, tax number and bank account, and
// (portrait captions) the licence number below. Answers the height used.
double EladoBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                  TFeliratok feliratok, const QString& fejlec = QStringLiteral("Eladó adatai"));
// Customer block; values in bold. Answers the height used.
double VevoBlokk(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg,
                 TFeliratok feliratok);
// The framed row of six captions with their values below. Answers its height.
double FeltetelSor(TTervezo& t, report::TXRBand* band, double y, double szelesseg,
                   TFeliratok feliratok);
// The same row with a kind's own captions; the last cell shows the number,
// with the settings' suffix when `utotaggal`.
double FeltetelSor(TTervezo& t, report::TXRBand* band, double y, double szelesseg,
                   const std::array<QString, 6>& feliratok, bool utotaggal);
// The late-payment warning, centred across the page, on a band of its own
// that is left out when the settings have no warning.
void KesedelmiSav(TTervezo& t, double szelesseg);

// The columns of an item line.
enum class TOszlopFajta { Itj, Nev, Mennyiseg, Megyseg, Egysegar, Ertek, Afa, AfaErtek, Brutto, Cikkszam };
struct TOszlop {
    TOszlopFajta fajta;
    double x, szelesseg;
    double y = 0;       // from the top of the item line
    QString felirat{};  // the heading, when not the column's usual one
};
// The columns of the portrait (190 mm) or landscape (277 mm) item line.
std::vector<TOszlop> Oszlopok(double szelesseg);
// Column headings over the columns, at y, in small type, two lines high.
void OszlopFejlecek(TTervezo& t, report::TXRBand* band, const std::vector<TOszlop>& oszlopok,
                    double y, TFeliratok feliratok);
// One item line at y. Quantities and values of a text line (quantity 0)
// are left out unless `szovegsorErteke` asks for them (printed as zeros).
void TetelSor(TTervezo& t, report::TXRBand* band, const std::vector<TOszlop>& oszlopok, double y,
              bool szovegsorErteke, double pt = 7);
// The portrait item table of the simple documents: the column headings over
// a rule on every page, then one item line per item of the source.
void AlloTetelTabla(TTervezo& t, const std::vector<TOszlop>& oszlopok, bool szovegsorErteke);

// The VAT breakdown table at y, in the rows of the source (the invoice's
// when it names none).
void AfaTabla(TTervezo& t, report::TXRBand* band, double y);
// The net total, the VAT and the gross total, at (x, y). The net caption
// is the document's name + " végösszege ÁFA nélkül" unless `nettoFelirat`
// gives another; the currency and ")" follow it.
void Vegosszegek(TTervezo& t, report::TXRBand* band, double x, double y, double szelesseg, bool fekvo,
                 const QString& nettoFelirat = {});

// A summary band with the reason of every exemption or out-of-scope code the
// document's 0 % lines carry (MentessegiSorok), left out when there is none.
void MentessegSav(TTervezo& t, double szelesseg);

// The summary bands: VAT breakdown and totals with the storno line and
// the "azaz" line; the general remark; the signatures; the header's remark.
void OsszesitoSavok(TTervezo& t, double szelesseg, TFeliratok feliratok);
// The signature lines: `bal` under the left one; under the right one
// `jobb`, or when empty the signature name of the settings or "Átadó".
void AlairasSav(TTervezo& t, double szelesseg, const QString& bal = QStringLiteral("Átvevő"),
                const QString& jobb = {});
// The column headings ("oszlopfej") are left out of the pages that begin
// after the last item, where only the summary continues.
void FejlecekCsakTetelekFolott(TTervezo& t);
// The page footer: the program's identification line and the page number.
void Lablec(TTervezo& t, double szelesseg);

}  // namespace print
