/*
 * Fills the invoice's free work rows with the stored items of an offer or a goods receipt. Both
 * entry points go through Atvetel, which copies the item's article, quantity, text, unit, VAT rate
 * and a chosen price, clears the stock flag, and recounts the totals only when the take-over
 * succeeded. The two differ only in how that price is found.
 */
#include "sales/szallito_forrasok.h"

#include "documents/atvetel.h"
#include "documents/munkatabla.h"

namespace sales {
namespace {

QString Atvetel(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& tet, const QString& kod,
                const std::function<double(const documents::TTetelSor&)>& ar) {
    const QString hiba = documents::MunkaSorokbaAtvetel(
        l, documents::TaroltTetelek(tet, kod), [&](documents::TTetelSor& sor, const documents::TTetelSor& t) {
            sor.cikkszam = t.cikkszam;
            sor.keszlet = t.keszlet;
            sor.itj = t.itj;
            sor.nev = t.nev;
            sor.megyseg = t.megyseg;
            sor.afa = t.afa;
            // The same chosen price goes into both the unit price and the list price.
            sor.egysegar = sor.tegysegar = ar(t);
            sor.keszletbol = false;
        });
    // On failure the message is passed back and the totals are not recounted.
    if (hiba.isEmpty()) l.Osszesites();
    return hiba;
}

}  // namespace

QString AjanlatbolAtvetel(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& ajtet, const QString& kod) {
    // An offer item keeps the price it was offered at.
    return Atvetel(l, ajtet, kod, [](const documents::TTetelSor& t) { return t.egysegar; });
}

QString BevetelbolAtvetel(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& kbtet, const QString& kod,
                          const std::function<std::optional<double>(const QString&)>& eladar) {
    return Atvetel(l, kbtet, kod, [&](const documents::TTetelSor& t) {
        // Without a lookup function, or when the lookup gives no price for the article, the
        // receipt item's own unit price is used.
        const std::optional<double> ar = eladar ? eladar(t.cikkszam) : std::nullopt;
        return ar ? *ar : t.egysegar;
    });
}

}  // namespace sales
