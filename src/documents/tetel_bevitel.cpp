/*
 * Fills item lines from an article and derives their prices. CikkbolKitolt serves the full item
 * entry: the price by category, then the header's or the customer's discount. CikkbolEgyszeru
 * serves the simple form: the price by price type, less the header's discount. The remaining
 * helpers convert between gross, net, discounted and list prices, and choose the line's VAT code.
 */
#include "documents/tetel_bevitel.h"

#include <cmath>

#include "data/catalogue_afakod.h"

namespace documents {

std::optional<double> KategoriaAr(const TCikk& cikk, const QString& kategoria) {
    const QChar c = kategoria.isEmpty() ? QChar() : kategoria.at(0);
    // "1" to "5" select eladar[0] to eladar[4], "6" selects utbeszar, and anything else gives no
    // price.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('5')) return cikk.eladar[c.unicode() - '1'];
    if (c == QLatin1Char('6')) return cikk.utbeszar;
    return std::nullopt;
}

namespace {

// An amount of money to the fillér.
double Fillerre(double osszeg) { return std::round(osszeg * 100) / 100; }

}  // namespace

// Example: 1234 with a 10 % discount is 1110.6, rounded to the fillér.
double Kedvezmenyes(double ar, double kedvezmeny) { return Fillerre(ar / 100 * (100 - kedvezmeny)); }

// Only a negative price counts as gross: -127 at 27 % gives 100. A non-negative price is returned
// as it is.
double BruttobolNetto(double ar, double afa) { return ar < 0 ? (-ar) / (afa + 100) * 100 : ar; }

QString TeljesCikkszam(const QString& beirt) {
    const QString t = beirt.trimmed();
    // Only a six-character number is padded: "123456" becomes "00000123456".
    return t.size() == 6 ? QStringLiteral("00000") + t : t;
}

void CikkbolKitolt(TTetelSor& sor, const TCikk& cikk, const QString& kategoria, double fejKedvezmeny,
                   const std::optional<TVevo>& vevo, const QString& kod) {
    sor.nev = cikk.nev;
    sor.itj = cikk.itjsztj;
    sor.afa = cikk.afa;
    sor.megyseg = cikk.megyseg;
    sor.keszlet = 1;
    // Without a category price, tegysegar keeps the value it had.
    if (auto ar = KategoriaAr(cikk, kategoria)) sor.tegysegar = *ar;
    sor.egysegar = sor.tegysegar;
    if (fejKedvezmeny != 0) sor.kedvezmeny = fejKedvezmeny;
    // A non-zero discount of the customer for the article's category overrides the header's.
    // Category "00" or an empty category is skipped.
    if (vevo && !cikk.kedvKat.isEmpty() && cikk.kedvKat != QLatin1String("00")) {
        auto it = vevo->kedv.find(cikk.kedvKat);
        if (it != vevo->kedv.end() && it->second != 0) sor.kedvezmeny = it->second;
    }
    if (sor.kedvezmeny != 0) sor.egysegar = Kedvezmenyes(sor.egysegar, sor.kedvezmeny);
    sor.kod = kod;
    sor.cikkszam = cikk.kod;
    sor.afanev = cikk.afanev;
    sor.garhonap = cikk.garhonap;
    sor.keszletbol = cikk.keszletbol;
    sor.gyarikod = cikk.gyarikod;
    sor.kGarjegy = cikk.kGarjegy;
    sor.bizomanyos = cikk.bizomanyos;
    // Remarks already on the line are kept.
    if (sor.megjegyz1.isEmpty()) sor.megjegyz1 = cikk.megjegyz1;
    if (sor.megjegyz2.isEmpty()) sor.megjegyz2 = cikk.megjegyz2;
    // A 0 % article without a class name becomes TAM, which Osszesit routes to the TAM base.
    if (sor.afa == 0 && sor.afanev.isEmpty()) sor.afanev = QStringLiteral("TAM");
    sor.afakod = SorAfaKodja(sor.afa, QString(), cikk.afakod, sor.afanev);
}

// A non-zero rate has no code. Otherwise the first non-blank of the line's own code and the
// article's code is used, and failing both, the current code for the class.
QString SorAfaKodja(double afa, const QString& sajat, const QString& cikke, const QString& afanev) {
    if (afa != 0) return {};
    if (!sajat.trimmed().isEmpty()) return sajat.trimmed();
    if (!cikke.trimmed().isEmpty()) return cikke.trimmed();
    return QString::fromStdString(data::MaiAfaKod(afanev.toStdString()));
}

void CikkbolEgyszeru(TTetelSor& sor, const TCikk& cikk, const QString& artipus, double fejKedvezmeny,
                     const QString& kod) {
    const QChar c = artipus.isEmpty() ? QLatin1Char('0') : artipus.at(0);
    // The first character 0 to 4 is the eladar index; any other character falls back to 0. For
    // example, "3 ..." uses eladar[3].
    const int i = c >= QLatin1Char('0') && c <= QLatin1Char('4') ? c.unicode() - '0' : 0;
    sor.nev = cikk.nev;
    sor.itj = cikk.itjsztj;
    sor.afa = cikk.afa;
    sor.keszlet = 1;
    sor.megyseg = cikk.megyseg;
    sor.egysegar = cikk.eladar[i];
    // The header's discount is applied straight to the price. tegysegar and kedvezmeny are not set
    // here.
    if (fejKedvezmeny != 0) sor.egysegar = Kedvezmenyes(sor.egysegar, fejKedvezmeny);
    sor.kod = kod;
    sor.cikkszam = cikk.kod;
    sor.afakod = SorAfaKodja(sor.afa, QString(), cikk.afakod, cikk.afanev);
}

void KedvezmenyAlkalmaz(TTetelSor& sor) {
    // A price typed under this discount left a list price rounded to the
    // fillér: within that rounding the typed price stands as it was typed.
    const double szamitott = sor.tegysegar / 100 * (100 - sor.kedvezmeny);
    // Half a fillér scaled by the discount. Example: list price 99.99 at 10 % gives 89.991, and a
    // typed 89.99 is within 0.0045, so it is kept.
    const double tures = 0.005 * std::abs(100 - sor.kedvezmeny) / 100 + 1e-9;
    // A zero price is always recomputed.
    if (sor.egysegar != 0 && std::abs(szamitott - sor.egysegar) <= tures) return;
    sor.egysegar = Kedvezmenyes(sor.tegysegar, sor.kedvezmeny);
}

}  // namespace documents

namespace documents {

void ArBeirva(TTetelSor& sor) {
    sor.egysegar = BruttobolNetto(sor.egysegar, sor.afa);
    // The list price is worked back from the net price: 90 at 10 % gives 100. At 100 %, tegysegar
    // is left as it was.
    if (sor.kedvezmeny != 100) sor.tegysegar = sor.egysegar * 100 / (100 - sor.kedvezmeny);
}

}  // namespace documents
