// Teladasimp: the item form of sales invoices ("Eladási bizonylat
// tételei"): the framework's item form with the invoice's take-over
// buttons. The take-overs come with the documents they take from; until
// then each button says so.
#pragma once

#include <QDate>

#include <functional>
#include <optional>
#include <utility>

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

    // Delivery notes into the invoice ("&Szállítóból", "Gyüjtés"): the note
    // list as a picker of the customer's notes, the date-range dialog.
    std::function<std::optional<QString>(const QString& avkod)> szallitoValasztas;
    std::function<std::optional<std::pair<QDate, QDate>>()> idoszakValasztas;
    void SzallitoClick();
    void GyujtesClick();
    // "&Bevételezésből": the goods-receipt list as a picker; the receipt's
    // lines come in at the articles' sale prices without the stock flag,
    // and the header records the source (NEV "B", DRENDNEV its number).
    std::function<std::optional<documents::TAtvettBizonylat>()> bevetelValasztas;
    void BevetelClick();

private:
    void SzallitoAtvetelek();
    dataset::TTzDbf *TzDbfszallkifej = nullptr, *TzDbfszktet = nullptr;
};

}  // namespace sales
