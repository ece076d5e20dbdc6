// TBevetelek: the list of goods receipts ("Bevételezési bizonylatok"),
// the purchase list over kulbefej.dbf and kbtet.dbf with the pages
// "Pénzügyi adatok." and "ÁFA összesítés."; its item form is Tbevetelimp.
// Printing comes through the kind's print hook (Fajta().nyomtatas).
#pragma once

#include <optional>

#include "documents/atvetel.h"
#include "purchase/beszerzes_lista.h"

namespace data {
class Tadat;
}

namespace purchase {

class Tbevetelimp;

class TBevetelek : public TBeszerzesLista {
    Q_OBJECT

public:
    // fajta: the receipt description (BevetelFajta with its posting).
    TBevetelek(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
               QWidget* owner = nullptr);

    Tbevetelimp& Tetelek();
    platform::TDBGrid *DBGrid3, *DBGrid4;  // the other pages
};

// The receipt list as a picker for a take-over: "Új", "Javít" and storno
// disabled; the chosen receipt with its items, nothing when left with
// "Mégse".
std::optional<documents::TAtvettBizonylat> BevetelValasztas(data::Tadat& adat, data::TRuntime& runtime);

}  // namespace purchase
