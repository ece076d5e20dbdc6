#include "sales/Ueladasok_eloleg.h"

#include "data/Uadat.h"
#include "sales/atvetelek.h"
#include "sales/lista_lapok.h"

namespace sales {

Teladasok_eloleg::Teladasok_eloleg(const documents::TBizonylatFajta& fajta, data::Tadat& adat,
                                   data::TRuntime& runtime, QWidget* owner)
    : TEgyszeruLista(fajta, {.vevoKedvezmeny = true}, *adat.Telolegfej, *adat.Telolegtet, runtime, owner) {
    Elrejt({BitBtn13});
    Fejoszlopok({{"KOD", "Számlaszám", 85},
                 {"SZLSZAM", "Sorszám", 85},
                 {"AVKOD", "Vevő", 50},
                 {"AVNEV", "Vevő neve", 190},
                 {"SZAMLFT", "Alap.össz.", 85},
                 {"AFA_ERTEK", "ÁFA", 75},
                 {"DATUM", "Kelte", 85},
                 {"LEZARVA", "Z", 18},
                 {"raktarbol", "R", 18},
                 {"NY_PELDANY", "P", 25},
                 {"CALLO", "A", 18},
                 {"CGRAFIKUS", "G", 18},
                 {"STORNO", "Stornózva", 85}});
    DBGrid3 = PenzugyLap(PageControl1, Dfej);
    DBGrid4 = Lap(PageControl1, Dfej, "TabSheet3", "ÁFA összesítés.", "DBGrid4");
    OszlopokHozzaadasa(DBGrid4, {{"KOD", "Számlaszám", 85},
                                 {"SZAMLFT", "Nettó össz.", 85},
                                 {"AFA_ERTEK", "ÁFA össz.", 80},
                                 {"AFAALAP0", "Alap 5%", 75},
                                 {"AFAALAP12", "Alap 15%", 75},
                                 {"AFAALAP25", "Alap 25%", 75}});
    AtvetelGombok([this, &adat, &runtime] { AjanlatbolAtvetel(Tetelek(), Lepesek(), adat, runtime, {}); });
}

}  // namespace sales
