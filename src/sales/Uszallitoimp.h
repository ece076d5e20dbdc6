// Tszallitoimp: the item form of delivery notes ("Szállitólevél bizonylat
// tételei"): the framework's item form with the note's take-over buttons
// "&Ajánlatból" and "&Bevételezésből". The source documents are chosen
// through hooks (the offer and goods-receipt lists as pickers) and read
// straight from their item tables.
#pragma once

#include <functional>
#include <optional>

#include "documents/bizonylat_tetelek.h"

namespace sales {

class Tszallitoimp : public documents::TBizonylatTetelek {
    Q_OBJECT

public:
    explicit Tszallitoimp(data::TRuntime& runtime, QWidget* owner = nullptr);

    platform::TBitBtn *BitBtnAjanlat, *BitBtnBevetel;
    // The chosen offer's or goods receipt's number; nothing when the picker
    // was left without a choice.
    std::function<std::optional<QString>()> ajanlatValasztas, bevetelValasztas;

    void AjanlatClick();
    void BevetelClick();

private:
    dataset::TTzDbf *TzDbfajtet, *TzDbfkbtet;
};

}  // namespace sales
