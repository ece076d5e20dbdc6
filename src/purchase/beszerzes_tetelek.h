// TBeszerzesTetelek: the item form of the purchase documents, the
// framework's item form with the purchase grid (Ssz, article number, name,
// VTSZ, rate, quantity, unit, purchase price, value) and its entry logic:
// an article comes in at its last purchase price (less the order's
// discount), a negative price is a gross price, and a price typed in a
// foreign currency is converted into forints once. The supplier is chosen
// from the customer register ("&Eladók").
#pragma once

#include "documents/bizonylat_tetelek.h"
#include "purchase/beszerzes_bevitel.h"

namespace purchase {

class TBeszerzesTetelek : public documents::TBizonylatTetelek {
    Q_OBJECT

public:
    // Grid columns of the entry logic.
    enum Oszlop { kKod = 0, kSsz, kCikkszam, kNev, kItj, kAfa, kKeszlet, kMegyseg, kEgysegar, kSzertek };

    TBeszerzesTetelek(const documents::TBizonylatFajta& fajta, const QString& mennyisegFelirat,
                      const QString& arFelirat, data::TRuntime& runtime, QWidget* owner = nullptr);

    void TetelEnter() override;
    void FormActivate();

protected:
    // The exchange rate prices are typed in (1: forints).
    virtual double Arfolyam() const { return 1; }
    // The discount in percent an article's price gets.
    virtual double Kedvezmeny() const { return 0; }
    // Whether a row that has a quantity opens the picker instead of the
    // exact look-up (a receipt row being corrected).
    bool mennyisegnelValaszto = false;
    TForintArak forint;

private:
    void CikkszamEnter();
};

}  // namespace purchase
