// Tajanlatok: the list of offers ("Ajánlati bizonylatok") over
// ajanlatfej.dbf and ajtet.dbf with the tabs "Bizonylatok", "Pénzügy
// orientált megjelenítés." and "ÁFA összesítés.", and the item form
// Tajanlatimp (price type, header discount, the stock check box,
// "&Ajánlatból"). No paid date, no copies button.
#pragma once

#include "sales/egyszeru_lista.h"

namespace data {
class Tadat;
}

namespace sales {

class Tajanlatok : public TEgyszeruLista {
public:
    // fajta: the offer description (sales::AjanlatFajta with its posting).
    Tajanlatok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
               QWidget* owner = nullptr);
    platform::TDBGrid *DBGrid3, *DBGrid4;
};

}  // namespace sales
