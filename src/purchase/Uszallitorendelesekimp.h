// Tszallitorendelesekimp: the item form of supplier orders ("Rendelbeszállító
// felé bizonylat tételei"): the purchase item form with the order discount
// ("Akt.kedv."), which lowers the last purchase price an article enters at,
// and the take-over of a goods receipt's items ("&Bevételezésből"). The
// delivery-note and offer take-overs are not available.
#pragma once

#include <functional>
#include <optional>

#include "documents/atvetel.h"
#include "purchase/beszerzes_tetelek.h"

namespace purchase {

class Tszallitorendelesekimp : public TBeszerzesTetelek {
    Q_OBJECT

public:
    explicit Tszallitorendelesekimp(data::TRuntime& runtime, QWidget* owner = nullptr);

    // The receipt list as a picker.
    std::function<std::optional<documents::TAtvettBizonylat>()> bevetelValasztas;
    platform::TBitBtn *BitBtnBevetel, *BitBtnSzallito, *BitBtnAjanlat;
    void BevetelClick();

protected:
    double Kedvezmeny() const override;
};

}  // namespace purchase
