// Tszallitoimp: the item form of delivery notes ("Szállitólevél bizonylat
// tételei"): the framework's item form with the note's grid of 15 columns,
// its two discounts and barcode box, and the note's take-over buttons
// "&Ajánlatból" and "&Bevételezésből". The source documents are chosen
// through hooks (the offer and goods-receipt lists as pickers, with their
// lines); the rows taken keep the stock flag off and the header is left as
// it is.
#pragma once

#include <functional>
#include <optional>

#include "documents/atvetel.h"
#include "documents/bizonylat_tetelek.h"

namespace sales {

class Tszallitoimp : public documents::TBizonylatTetelek {
    Q_OBJECT

public:
    // The note's item grid: the entry logic finds its columns by field.
    enum SzallitoOszlop { sKod = 0, sSsz, sCikkszam, sNev, sItj, sAfa, sKeszlet, sMegyseg, sEgysegar, sSzertek,
                          sKedvezmeny, sGyariszam, sRaktarbol, sGarjegy, sBizomanyos };

    explicit Tszallitoimp(data::TRuntime& runtime, QWidget* owner = nullptr);

    // "Ü.kedv.": the customer's discount, shown; "Akt.kedv." is the note's
    // (KEDVEZMENY). The barcode box "Vonalkód keresés" has no action.
    platform::TEdit *UKEDV, *Vonalkod;

    platform::TBitBtn *BitBtnAjanlat, *BitBtnBevetel;
    // The chosen offer or goods receipt with its lines; nothing when the
    // picker was left without a choice.
    std::function<std::optional<documents::TAtvettBizonylat>()> ajanlatValasztas, bevetelValasztas;

    void AjanlatClick();
    void BevetelClick();
    // Enter on the article number fills only a row whose quantity is 0: a
    // filled row keeps what the user made of it.
    void TetelEnter() override;

protected:
    void FejbolMezokbe() override;
};

}  // namespace sales
