/*
 * Builds the customer-order list window on the simple sales list. It hides five of the framework's
 * buttons, relabels the first tab and adds two layout groups bound to ALLO_SZAML and GRAF_SZAML.
 * It then sets the header grid's columns and wires the item form's take-over buttons without an
 * offer action.
 */
#include "sales/Uvevoi_rendelesek.h"

#include "data/Uadat.h"
#include "sales/atvetelek.h"

namespace sales {

// TAfaMezok::Ot gives the header one VAT and one gross field per base AFAALAP0, 5, 12, 15 and 25,
// and gives the items the per-rate alap/afa/ossz fields.
Tvevorendelesek::Tvevorendelesek(const documents::TBizonylatFajta& fajta, data::Tadat& adat,
                                 data::TRuntime& runtime, QWidget* owner)
    : TEgyszeruLista(fajta, {.raktarKapcsolo = false}, TAfaMezok::Ot, *adat.Tvevorendfej, *adat.Tvevorendtet, runtime, owner) {
    Elrejt({BitBtn12, BitBtn11, BitBtn8, BitBtn9, BitBtn13});
    PageControl1->setTabText(0, QStringLiteral("Bizonylatok"));
    // Álló writes true into ALLO_SZAML and Fekvő writes false; neither choice has a hint, and the
    // checked button follows the highlighted order's field.
    ElrendezesCsoport("RadioGroupAllo", "Bizonylat elrendezés:", "ALLO_SZAML",
                      {{"Álló", nullptr, true}, {"Fekvő", nullptr, false}});
    ElrendezesCsoport("RadioGroupDesign", "Bizonylat design:", "GRAF_SZAML",
                      {{"Norm.", nullptr, false}, {"Design", nullptr, true}});
    // CALLO and CGRAFIKUS are calculated header fields: A/F from ALLO_SZAML and G/N from
    // GRAF_SZAML.
    Fejoszlopok({{"KOD", "Bizonylatszám", 85},
                 {"AVKOD", "Vevő", 50},
                 {"AVNEV", "Vevő neve", 190},
                 {"SZAMLFT", "Alap.össz(Ft)", 90},
                 {"AFA_ERTEK", "ÁFA érték(Ft)", 90},
                 {"DATUM", "Kiáll.dátuma", 85},
                 {"LEZARVA", "Z", 18},
                 {"NY_PELDANY", "P", 25},
                 {"CALLO", "A", 18},
                 {"CGRAFIKUS", "G", 18}});
    // "&Ajánlatból" has no action on an order; the others work as for offers.
    AtvetelGombok({}, {.vevoSzerint = false, .jeloles = false}, adat, runtime);
}

}  // namespace sales
