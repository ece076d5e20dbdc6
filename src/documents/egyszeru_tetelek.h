// TEgyszeruTetelek: the item form of the simple item entry (advance
// invoices, receipts, offers, customer orders). The framework's item form
// with another grid: Ssz., the picker column "R/C", name, VTSZ, rate,
// quantity, unit, unit price, value; no article-number column, no item
// discount, no per-item panel. Enter on "R/C" opens the article master as
// a picker and fills the row with the price of the chosen price type
// ("Alkalmazott ártipus", or always ELADAR without it) less the header's
// discount; Enter on the quantity moves to the price, Enter on the price
// (a negative one is a gross price) moves to the next row and recomputes
// the totals.
#pragma once

#include "documents/bizonylat_tetelek.h"

namespace documents {

struct TEgyszeruBeallitas {
    bool artipus = true;            // the price-type combo
    bool vevo = true;               // a customer is chosen (receipts have none)
    bool vevoKedvezmeny = false;    // choosing a customer copies its discount
    bool raktarKapcsolo = true;     // the stock check box
};

class TEgyszeruTetelek : public TBizonylatTetelek {
    Q_OBJECT

public:
    enum EgyszeruOszlop { eKod = 0, eSsz, eNevugrato, eNev, eItj, eAfa, eKeszlet, eMegyseg, eEgysegar, eSzertek };

    TEgyszeruTetelek(const TBizonylatFajta& fajta, TEgyszeruBeallitas beallitas, data::TRuntime& runtime,
                     QWidget* owner = nullptr);

    platform::TComboBox* Artipus = nullptr;  // "Alkalmazott ártipus"
    void TetelEnter() override;
    // A take-over button below the grid; f runs when it is pressed.
    platform::TBitBtn* AtvetelGomb(const char* nev, const QString& felirat, const QString& sugo,
                                   std::function<void()> f);

private:
    void Valasztas();

    TEgyszeruBeallitas b_;
};

}  // namespace documents
