// Values that the printed invoice computes from its header and items and
// from the settings: the printed number, the VAT column of an item, the
// VAT breakdown rows, the gross total with its "azaz" line, and the copy
// labels. Pure functions; the layouts call them from their handlers.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace data {
struct TRuntime;
}
namespace report {
class TXRData;
}

namespace print {

// Printed document number: the number with "/" and the suffix character
// of the settings behind it when there is one (2004-00012/B).
QString NyomtatottSzam(const QString& kod, const QString& utotag);

// The VAT column of an item line: "27", "25", "20", "18", "12", "5" or "15"
// for those rates; at 0 % "AKK" or "TAM" as the item's VAT class says, "0"
// when it has none; empty for any other rate.
QString AfaOszlop(double afa, const QString& afanev);

// One row of the VAT breakdown: its label, the header field of its base and
// its rate (taxed rows only; the 0 %, AKK and TAM rows carry no VAT).
struct TAfaSor {
    const char* cimke;
    const char* alapMezo;
    int kulcs;
    bool adozik;

    double Afa(double alap) const { return adozik ? alap / 100 * kulcs : 0.0; }
    double Osszesen(double alap) const { return adozik ? alap / 100 * (100 + kulcs) : alap; }
};
// In printed order: 0%, AKK, TAM, 5%, 12%, 15%, 18%, 20%, 25%, 27%.
const std::array<TAfaSor, 10>& AfaSorok();

// The rows a breakdown of helyek places shows, in their order: every row
// whose base (alapok, parallel to sorok) is not 0, and rows without a base
// to fill the places: while the document has no 18 or 27 % base only the
// older rates' rows (so that an older document prints as it always did);
// when it has, today's rates (0, 5, 18, 27 %) first, then the others.
// Indexes into sorok.
std::vector<size_t> LathatoAfaSorok(const std::vector<TAfaSor>& sorok, const std::vector<double>& alapok,
                                    size_t helyek);

// What a document's exempt lines print under its breakdown: one line per
// code that a 0 % item carries (AFAKOD, or the code its VAT class AKK or TAM
// stands for today), in the order first met, "KOD: reason" with the reason
// text of the register in the central data directory; a code the register
// lacks prints alone. Empty when no 0 % line has a code.
QString MentessegiSorok(report::TXRData& tetelek, const data::TRuntime& rt);

// The currency printed in captions: the header's code, "Ft" when empty.
QString Deviza(const QString& valutakod);
// Forint documents round their gross total to whole forints; the others
// print hundredths.
bool Forintos(const QString& deviza);
// The gross total: net + VAT, in forints rounded to a whole number (ties to
// the even one), in another currency as it stands.
double Brutto(double netto, double afa, const QString& deviza);

// "azaz  " + the gross total in words + "  00/100 (" + currency + ")". A
// document in another currency writes its whole units in words and its real
// hundredths before "/100". Empty when the amount cannot be written in words.
QString AzazSor(double netto, double afa, const QString& deviza);

// Copy labels of one printed copy: `felirat` under the title and the line
// "Készült c példányban.". n = copies printed before this one, c = the
// copies the settings ask for; on continuous multi-part forms (single-sheet
// printing off) every part is printed at once and carries no label.
struct TPeldanyFeliratok {
    QString felirat;
    QString keszult;
};
TPeldanyFeliratok PeldanyFeliratok(int nyomtatott, int peldanyszam, bool egylapos);

}  // namespace print
