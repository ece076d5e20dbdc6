// Teladasimp: the item form of sales invoices ("Eladási bizonylat
// tételei"): the framework's item form with the invoice's take-over
// buttons. The take-overs come with the documents they take from; until
// then each button says so.
#pragma once

#include <functional>
#include <optional>

#include "documents/atvetel.h"
#include "documents/bizonylat_tetelek.h"

namespace sales {

class Teladasimp : public documents::TBizonylatTetelek {
    Q_OBJECT

public:
    explicit Teladasimp(data::TRuntime& runtime, QWidget* owner = nullptr);

    platform::TBitBtn *BitBtnAjanlat, *BitBtnBevetel, *BitBtnSzallito, *BitBtnEloleg, *BitBtnGyujtes;
    // The text a take-over button shows while it is not available.
    static QString NemElerheto();

    // "&Bevételezésből": the goods-receipt list as a picker; the receipt's
    // lines come in at the articles' sale prices without the stock flag,
    // and the header records the source (NEV "B", DRENDNEV its number).
    std::function<std::optional<documents::TAtvettBizonylat>()> bevetelValasztas;
    void BevetelClick();
};

}  // namespace sales
