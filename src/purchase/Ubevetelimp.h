// Tbevetelimp: the item form of goods receipts ("Bevételezési bizonylat
// tételei."): the purchase item form with the currency of the supplier's
// invoice (">" opens the currency register) and its exchange rate
// ("Árfolyam (Ft/Dev)"), at which typed prices are converted into forints,
// and the payment methods "Készpénz", "Átutalás", "Csekk".
#pragma once

#include <functional>
#include <optional>

#include "purchase/beszerzes_tetelek.h"

namespace purchase {

struct TValuta {
    QString kod;
    double arfolyamev = 0;  // the yearly exchange rate
};

class Tbevetelimp : public TBeszerzesTetelek {
    Q_OBJECT

public:
    explicit Tbevetelimp(data::TRuntime& runtime, QWidget* owner = nullptr);

    // The currency register as a picker.
    std::function<std::optional<TValuta>()> valutaValasztas;
    platform::TEdit* ARFOLYAM;
    platform::TBitBtn* BitBtnValuta;
    void ValutaClick();

protected:
    double Arfolyam() const override;
    void FejbolMezokbe() override;
    void MezokbolFejbe() override;
};

}  // namespace purchase
