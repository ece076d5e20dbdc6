// The counties register (megyek.dbf). New records are appended under the
// append lock; a county's code must be filled in and unique.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfmegyek : public TTorzsAblak {
    Q_OBJECT

public:
    Tfmegyek(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2;  // KOD (new records only), NEV

protected:
    void Aktivalas() override;
    void PanelNyitas() override;
    bool PanelMentes() override;
};

// Activation of the counties, currencies and employees registers: no
// filter, fresh records, ordered by name (tag 1), on a preset code.
void NevSzerintElofeltoltessel(TTorzsAblak& ablak);

}  // namespace data
