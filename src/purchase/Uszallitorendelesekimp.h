// Tszallitorendelesekimp: the item form of supplier orders ("Rendelbeszállító
// felé bizonylat tételei"): the purchase item form with the order discount
// ("Akt.kedv."), which lowers the last purchase price an article enters at,
// and the take-overs of a goods receipt's items ("&Bevételezésből", at the
// articles' sale prices) and of a delivery note's items ("&Szállítóból", at
// the note's prices). "&Ajánlatból" has no action.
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

    // The receipt list and the delivery-note list as pickers.
    std::function<std::optional<documents::TAtvettBizonylat>()> bevetelValasztas, szallitoValasztas;
    platform::TBitBtn *BitBtnBevetel, *BitBtnSzallito, *BitBtnAjanlat;
    void BevetelClick();
    void SzallitoClick();

protected:
    double Kedvezmeny() const override;
};

}  // namespace purchase
