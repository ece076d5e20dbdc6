// The windows of product sheets, assembly and disassembly: the framework's
// list and item form with the product block in place of the customer.
//
// Tgyartas is the list of each of the three kinds (its name and captions
// come from the kind: "Tgyartmanyok" for product sheets, "Tgyartas" and
// "Tbontas"); a product sheet list shown as picker chooses a sheet and
// disables "Új" and "Javít". Tgyartasimp is the item form: the product's
// article number (looked up exactly when left; an unknown one gives
// "Ismeretlen cikkszám." and the article master as picker), its name, the
// quantity made or taken apart ("Gyárt.me.", not on a sheet), the remark,
// the parts grid, and on assembly and disassembly "Gyártmányok", which
// takes the parts of a product sheet times the quantity. The parts grid is
// the simple item entry's ("R/C" opens the article picker; the article
// number is no column) with the factory code last on assembly and
// disassembly.
#pragma once

#include <optional>

#include "documents/bizonylat_lista.h"
#include "documents/bizonylat_tetelek.h"
#include "documents/egyszeru_tetelek.h"

namespace data {
class Tadat;
}

namespace stock {

class Tgyartasimp : public documents::TEgyszeruTetelek {
    Q_OBJECT

public:
    Tgyartasimp(const documents::TBizonylatFajta& fajta, data::TRuntime& runtime, QWidget* owner = nullptr);

    platform::TEdit *KESZLET, *AVNEV1;
    platform::TBitBtn* BitBtnGyartmanyok = nullptr;  // assembly and disassembly only
    // The product-sheet list as picker: the chosen sheet's number.
    std::function<std::optional<QString>()> lapValasztas;
    // The product-sheet items (parts are read from it).
    dataset::TTzCDataSet* lapTetelek = nullptr;

    void TermekKilepes();  // leaving the product's article number
    void TermekValasztas();
    void GyartmanyokClick();
    void OKKattintas();
    bool Lap() const { return lap_; }

private:
    void FejbeIr();
    bool lap_;
};

class Tgyartas : public documents::TBizonylatLista {
    Q_OBJECT

public:
    Tgyartas(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
             QWidget* owner = nullptr);

    Tgyartasimp& Tetelek();
    platform::TBitBtn* BitBtnMasikbol = nullptr;  // "Új másikból" (sheets)
    void SetValaszto(bool valaszto);  // as picker: "Új" and "Javít" disabled
    // The highlighted document's number (after ShowModal of a picker:
    // empty when nothing was chosen).
    QString Valasztott() const;

private:
    void Oszlopok(bool lap);
};

// The article picker of the item forms with the part prices of the kind:
// a sheet takes the last purchase price, assembly and disassembly the
// purchase price of the article.
documents::TValasztok AlkatreszValasztok(documents::TValasztok v, bool lap);

}  // namespace stock
