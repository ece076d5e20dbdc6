// The calendar (naptar1.dbf): days with name days and holidays, filtered by
// name, edited in the panel.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tnaptar : public TTorzsAblak {
    Q_OBJECT

public:
    Tnaptar(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2;  // KOD, NEV

    // Leaving the code field: a code the calendar holds already gives
    // "Már létező kódszám.".
    void DBEdit1Exit();
    // Leaving the name field empty gives " A megnevezés nem maradhat
    // üresen." and fills in "Hibás megnevezés".
    void DBEdit2Exit();

protected:
    void Deaktivalas() override;
};

}  // namespace data
