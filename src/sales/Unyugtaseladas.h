// Tnyugtaseladas: the list of receipt sales ("Nyugta kiállitásával történő
// értékesítések") over nyugtafej.dbf and nyugtatet.dbf, with the item form
// Tnyugtaimp (no customer, no price type: every article at ELADAR less the
// header's discount). No storno, no paid date, no copies.
#pragma once

#include "sales/egyszeru_lista.h"

namespace data {
class Tadat;
}

namespace sales {

class Tnyugtaseladas : public TEgyszeruLista {
public:
    // fajta: the receipt description (sales::NyugtaFajta with its posting).
    Tnyugtaseladas(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                   QWidget* owner = nullptr);
};

}  // namespace sales
