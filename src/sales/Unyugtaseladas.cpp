/*
 * Builds the receipt-sales list on TEgyszeruLista over the receipt header and item tables, with
 * the price-type and customer options switched off and three VAT fields. The constructor only
 * relabels tooltips, hides six inherited buttons, retitles the item form's DATUM field and sets
 * the header columns. It adds no tabs or take-overs.
 */
#include "sales/Unyugtaseladas.h"

#include "data/Uadat.h"

namespace sales {

Tnyugtaseladas::Tnyugtaseladas(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                               QWidget* owner)
    : TEgyszeruLista(fajta, {.artipus = false, .vevo = false}, TAfaMezok::Harom,
                     *adat.Tnyugtafej, *adat.Tnyugtatet, runtime, owner) {
    BitBtn7->setToolTip(QStringLiteral("Uj számla készítése."));
    BitBtn3->setToolTip(QStringLiteral("Számla módosítása."));
    Elrejt({BitBtn12, bfizetve, BitBtn11, BitBtn8, BitBtn9, BitBtn13});
    Tetelek().DATUM->setToolTip(QStringLiteral("Nyugta kelte:"));
    Fejoszlopok({{"KOD", "Bizonylatszám", 90},
                 {"AVNEV", "Vevő neve", 150},
                 {"SZAMLFT", "Alap.össz(Ft)", 95},
                 {"AFA_ERTEK", "ÁFA érték(Ft)", 90},
                 {"osszesen", "Összesen", 90},
                 {"DATUM", "Kiáll.dátuma", 85},
                 {"LEZARVA", "Z", 20},
                 {"raktarbol", "R", 20},
                 {"NY_PELDANY", "P", 25}});
}

}  // namespace sales
