// The ZIP codes and towns register (varosok.dbf): ordered by name or code,
// filtered by town name, edited in the panel. A code typed for a record is
// checked at once against the codes already in the table.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfvarosok : public TTorzsAblak {
    Q_OBJECT

public:
    Tfvarosok(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2;  // KOD, NEV

    // Leaving the code field: an existing code gives "Már létező
    // irányítószám.", empties the code and returns to it.
    void DBEdit1Exit();

protected:
    void Aktivalas() override;
    bool PanelMentes() override;
};

}  // namespace data
