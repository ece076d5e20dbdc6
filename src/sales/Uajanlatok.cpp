/*
 * Builds the offer list by configuring the generic TEgyszeruLista over the offer header and item
 * tables. It hides four inherited controls, renames a button and the first tab, adds two layout
 * radio groups and the header grid's columns, then adds two more tabs with grids and finally wires
 * the take-over buttons.
 */
#include "sales/Uajanlatok.h"

#include "data/Uadat.h"
#include "sales/atvetelek.h"
#include "sales/lista_lapok.h"

namespace sales {

Tajanlatok::Tajanlatok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                       QWidget* owner)
    : TEgyszeruLista(fajta, {}, TAfaMezok::Ot, *adat.Tajanlatfej, *adat.Tajtet, runtime, owner) {
    Elrejt({bfizetve, BitBtn8, BitBtn9, BitBtn13});
    BitBtn4->SetCaption(QStringLiteral("Bizonylat"));
    PageControl1->setTabText(0, QStringLiteral("Bizonylatok"));
    ElrendezesCsoport("RadioGroupAllo", "Bizonylat elrendezés:", "ALLO_SZAML",
                      {{"Álló", nullptr, true}, {"Fekvő", nullptr, false}});
    ElrendezesCsoport("RadioGroupDesign", "Bizonylat design:", "GRAF_SZAML",
                      {{"Norm.", nullptr, false}, {"Design", nullptr, true}});
    // Each entry gives a field name, a column caption and a width.
    Fejoszlopok({{"KOD", "Bizonylatszám", 85},
                 {"AVKOD", "Vevő", 50},
                 {"AVNEV", "Vevő neve", 190},
                 {"SZAMLFT", "Alap.össz(Ft)", 90},
                 {"AFA_ERTEK", "ÁFA érték(Ft)", 90},
                 {"DATUM", "Kiáll.dátuma", 85},
                 {"LEZARVA", "Z", 18},
                 {"raktarbol", "R", 18},
                 {"NY_PELDANY", "P", 25},
                 {"CALLO", "A", 18},
                 {"CGRAFIKUS", "G", 18},
                 {"STORNO", "Stornózva", 85}});
    DBGrid3 = PenzugyLap(PageControl1, Dfej);
    DBGrid4 = Lap(PageControl1, Dfej, "TabSheet3", "ÁFA összesítés.", "DBGrid4");
    OszlopokHozzaadasa(DBGrid4, {{"KOD", "Számlaszám", 85},
                                 {"SZAMLFT", "Nettó összesen", 95},
                                 {"AFAALAP27", "Alap 27%", 75},
                                 {"AFAALAP18", "Alap 18%", 75},
                                 {"AFAALAP0", "Alap 0%", 75},
                                 {"AFAALAP12", "Alap 12%", 75},
                                 {"AFAALAP25", "Alap 25%", 75},
                                 {"AFA_ERTEK", "ÁFA összesen", 90}});
    // Offers take other documents' lines for any customer and record no source.
    constexpr TAjanlatAtvetel kAtvetel{.vevoSzerint = false, .jeloles = false};
    // The lambda holds adat and runtime by reference, so both must outlive this form, and it calls
    // Tetelek() and Lepesek() only when the button is clicked. The same kAtvetel settings go to
    // the button wiring and to the take-over call.
    AtvetelGombok([this, &adat, &runtime] { AjanlatbolAtvetel(Tetelek(), Lepesek(), adat, runtime, kAtvetel); },
                  kAtvetel, adat, runtime);
}

}  // namespace sales
