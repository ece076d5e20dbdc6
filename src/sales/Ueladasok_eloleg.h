// Teladasok_eloleg: the list of advance invoices ("Kiállított
// előlegszámlák") over elolegfej.dbf and elolegtet.dbf with the tabs
// "Számlák.", "Pénzügy orientált megjelenítés." and "ÁFA összesítés.", the
// layout groups of the printout (portrait or landscape, design, dense or
// proportional, one or two lines to an item), the items with the remark
// tab "A számlához tartozó megjegyzés", and the item form
// Teladasimp_eloleg (price type, the customer's discount, the take-overs).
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
    platform::TDBMemo* DBMemo1 = nullptr;  // the header's remark

protected:
    void PanelAllapot() override;

private:
    void MegjegyzesLap();
};

}  // namespace sales
