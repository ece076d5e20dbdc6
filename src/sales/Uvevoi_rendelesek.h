// Tvevorendelesek: the list of customer orders ("Vevők rendelési
// bizonylatok") over vevorendfej.dbf and vevorendtet.dbf, with the item
// form Tvevorendelesekimp (price type, header discount, no stock check
// box). No storno, no stock toggle, no copies button.
#pragma once

#include "sales/egyszeru_lista.h"

namespace data {
class Tadat;
}

namespace sales {

class Tvevorendelesek : public TEgyszeruLista {
public:
    // fajta: the order description (sales::VevoRendelesFajta with its
    // reserving).
    Tvevorendelesek(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                    QWidget* owner = nullptr);
};

}  // namespace sales
