// The customs tariff numbers register (itjsztj.dbf), edited in the panel.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tvtsz : public TTorzsAblak {
    Q_OBJECT

public:
    Tvtsz(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2;  // KOD, NEV

protected:
    bool PanelMentes() override;
};

}  // namespace data
