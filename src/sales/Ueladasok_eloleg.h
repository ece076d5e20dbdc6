// Teladasok_eloleg: the list of advance invoices ("Kiállított
// előlegszámlák") over elolegfej.dbf and elolegtet.dbf with the tabs
// "Számlák.", "Pénzügy orientált megjelenítés." and "ÁFA összesítés.", and
// the item form Teladasimp_eloleg (price type, the customer's discount,
// "&Ajánlatból").
#pragma once

#include "sales/egyszeru_lista.h"

namespace data {
class Tadat;
}

namespace sales {

class Teladasok_eloleg : public TEgyszeruLista {
public:
    Teladasok_eloleg(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                     QWidget* owner = nullptr);
    platform::TDBGrid *DBGrid3, *DBGrid4;
};

}  // namespace sales
