/*
 * Fills purchase lines from articles and turns typed foreign-currency prices into forints,
 * remembering each row's forint price.
 */
#include "purchase/beszerzes_bevitel.h"

namespace purchase {

void CikkbolBeszerzes(documents::TTetelSor& sor, const documents::TCikk& c, const QString& kod, double kedvezmeny) {
    sor.nev = c.nev;
    sor.itj = c.itjsztj;
    sor.afa = c.afa;
    sor.keszlet = 1;
    sor.megyseg = c.megyseg;
    sor.egysegar = kedvezmeny != 0 ? documents::Kedvezmenyes(c.utbeszar, kedvezmeny) : c.utbeszar;
    sor.kod = kod;
    sor.cikkszam = c.kod;
    if (sor.megjegyz1.trimmed().isEmpty()) sor.megjegyz1 = c.megjegyz1;
    if (sor.megjegyz2.trimmed().isEmpty()) sor.megjegyz2 = c.megjegyz2;
    sor.garhonap = c.garhonap;
    sor.keszletbol = true;
    sor.gyarikod = c.gyarikod;
    sor.kGarjegy = c.kGarjegy;
}

double TForintArak::Atvaltas(int sor, double ar, double arfolyam) {
    auto it = arak_.find(sor);
    // Example: at rate 400, row 3 typed as 10 gives 4000, which is remembered. Enter again on 4000
    // matches it exactly and returns 4000 unconverted.
    const bool mar = it != arak_.end() && it->second == ar;
    const double forint = (mar || arfolyam == 0 || arfolyam == 1) ? ar : ar * arfolyam;
    arak_[sor] = forint;
    return forint;
}

}  // namespace purchase
