/*
 * Copies delivery-note items into the work rows of the sales invoice being edited.
 * SzallitobolAtvetel takes one note and records it in the first free SZALLITO1..SZALLITO8 slot;
 * Gyujtes gathers all the customer's notes of a period and plans the merges and placements on a
 * copy of the rows before writing any. Both fill rows through NotabolKitolt, so taken rows never
 * lower stock.
 */
#include "sales/szallito_atvetel.h"

#include <algorithm>

#include "documents/atvetel.h"
#include "documents/munkatabla.h"
#include "documents/tetel_bevitel.h"
#include "platform/field.h"

namespace sales {
namespace {

// The invoice header has eight note reference fields, so at most eight notes can be taken one by
// one.
constexpr int kHivatkozasok = 8;  // SZALLITO1 .. SZALLITO8

QString Hivatkozas(int i) { return QStringLiteral("SZALLITO%1").arg(i); }

// A row of the invoice from a note item: the item's values, its remarks
// into empty cells only, a 0 % item without a class name "TAM", and never
// the stock flag.
void NotabolKitolt(documents::TTetelSor& sor, const documents::TTetelSor& t) {
    sor.cikkszam = t.cikkszam;
    sor.keszlet = t.keszlet;
    sor.itj = t.itj;
    sor.nev = t.nev;
    sor.megyseg = t.megyseg;
    sor.afa = t.afa;
    sor.egysegar = t.egysegar;
    sor.afanev = t.afanev;
    sor.tegysegar = t.tegysegar;
    sor.garhonap = t.garhonap;
    sor.gyarikod = t.gyarikod;
    sor.kGarjegy = t.kGarjegy;
    if (sor.megjegyz1.isEmpty()) sor.megjegyz1 = t.megjegyz1;
    if (sor.megjegyz2.isEmpty()) sor.megjegyz2 = t.megjegyz2;
    // The default class name is set before the VAT code is derived, so the code reflects "TAM".
    if (sor.afa == 0 && sor.afanev.isEmpty()) sor.afanev = QStringLiteral("TAM");
    sor.afakod = documents::SorAfaKodja(sor.afa, t.afakod, QString(), sor.afanev);
    sor.keszletbol = false;  // the note lowered the stock already
}

// A row counts as free only with no quantity, no article and no text; a remark alone does not make
// it used.
bool TeljesenUres(const documents::TTetelSor& s) {
    return s.keszlet == 0 && s.cikkszam.isEmpty() && s.nev.isEmpty();
}

// Merging needs a non-empty article, the same unit price and VAT rate, and a row that does not
// lower stock, so rows typed by hand with the stock flag on stay separate.
bool Osszevonhato(const documents::TTetelSor& sor, const documents::TTetelSor& t) {
    return !sor.cikkszam.isEmpty() && sor.cikkszam == t.cikkszam && sor.egysegar == t.egysegar &&
           sor.afa == t.afa && !sor.keszletbol;
}

}  // namespace

QString SzallitobolAtvetel(documents::TBizonylatLepesek& szamla, TSzallitoForras forras, const QString& kod) {
    int szabad = 0;
    // Scanning from 8 down to 1 leaves szabad at the lowest empty slot, e.g. slots 2 and 5 empty
    // gives 2; a duplicate anywhere refuses at once.
    for (int i = kHivatkozasok; i >= 1; --i) {
        const QString h = szamla.Szoveg(Hivatkozas(i));
        if (h == kod.trimmed())
            return QStringLiteral("A %1 szállítólevél már szerepel ezen a számlán; nem lett átvéve semmi.").arg(kod);
        if (h.isEmpty()) szabad = i;
    }
    if (szabad == 0)
        return QStringLiteral("A számlán már nyolc szállítólevél szerepel, több nem vehető át; nem lett átvéve semmi.");
    const documents::TTetelek tetelek = documents::TaroltTetelek(forras.tet, kod);
    // The reference, NEV and totals are written only after the items were taken, so a refusal
    // leaves the header unchanged.
    const QString hiba = documents::MunkaSorokbaAtvetel(szamla, tetelek, NotabolKitolt);
    if (!hiba.isEmpty()) return hiba;
    szamla.Beallit(Hivatkozas(szabad), kod.trimmed());
    szamla.Beallit(QStringLiteral("NEV"), QStringLiteral("S"));
    szamla.Osszesites();
    return {};
}

QString Gyujtes(documents::TBizonylatLepesek& szamla, TSzallitoForras forras, const QDate& tol, const QDate& ig) {
    const QString vevo = szamla.Szoveg(QStringLiteral("AVKOD"));
    if (vevo.isEmpty()) return QStringLiteral("Nincs megadva a vevő ügyfél.");
    // The customer's notes of the period, in number order.
    QStringList jegyzekek;
    // The browse mode is settled and the filter cleared so every header is visited; undated
    // headers never match.
    forras.fej.CheckBrowseMode();
    forras.fej.SetFilterTo(QString());
    forras.fej.SetOrderTo(1);
    for (forras.fej.First(); !forras.fej.Eof(); forras.fej.Next()) {
        const QDate d = forras.fej.FieldByName(QStringLiteral("DATUM"))->AsDate();
        if (documents::MezoSzoveg(forras.fej, "AVKOD") == vevo && d.isValid() && d >= tol && d <= ig)
            jegyzekek << documents::MezoSzoveg(forras.fej, "KOD");
    }
    // The plan on a copy of the rows: merged or placed in a truly empty row.
    documents::TTetelek sorok = documents::MunkaSorok(szamla.Tablak().work);
    std::vector<int> valtozott;
    size_t kovetkezoUres = 0;
    // Free rows are listed once from the original rows; a row filled by one item is not offered
    // again, but later items of the same article merge into it.
    std::vector<size_t> uresek;
    for (size_t i = 0; i < sorok.size(); ++i)
        if (TeljesenUres(sorok[i])) uresek.push_back(i);
    for (const QString& kod : jegyzekek)
        for (const documents::TTetelSor& t : documents::TaroltTetelek(forras.tet, kod)) {
            // Items with zero quantity are skipped, so they neither merge nor take a row.
            if (t.keszlet == 0) continue;
            auto hol = std::find_if(sorok.begin(), sorok.end(),
                                    [&](const documents::TTetelSor& s) { return Osszevonhato(s, t); });
            size_t n;
            if (hol != sorok.end()) {
                n = static_cast<size_t>(hol - sorok.begin());
                sorok[n].keszlet += t.keszlet;
            } else {
                // Leaving here writes nothing, because the work table is touched only after the
                // whole plan fits.
                if (kovetkezoUres >= uresek.size())
                    return QStringLiteral("Az időszak szállítóleveleinek tételei nem férnek el a számla üres "
                                          "soraiban; nem lett átvéve semmi.");
                n = uresek[kovetkezoUres++];
                NotabolKitolt(sorok[n], t);
                // A note item without a list price keeps its unit price as list price.
                sorok[n].tegysegar = t.tegysegar != 0 ? t.tegysegar : t.egysegar;
            }
            // Row numbers are 1-based; a row merged several times is listed again and written
            // again, each time with its final values.
            valtozott.push_back(static_cast<int>(n) + 1);
        }
    if (valtozott.empty()) return QStringLiteral("Az időszakban nincs a vevőnek szállítólevele.");
    // Only the changed rows are written back, then the work table returns to its first row.
    for (int n : valtozott) szamla.MunkaSorIras(n, sorok[static_cast<size_t>(n) - 1]);
    szamla.Tablak().work.First();
    return {};
}

}  // namespace sales
