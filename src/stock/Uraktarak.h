// Traktarak ("Raktárak "): the sub-warehouses, that is the partners whose
// VANVOZUZE is true, browsed or picked like a register (search by code,
// then name; fragment filter on code or name, always kept to warehouses).
#pragma once

#include "data/torzs_ablak.h"

namespace stock {

class Traktarak : public data::TTorzsAblak {
    Q_OBJECT

public:
    Traktarak(data::Tadat& adat, data::TRuntime& runtime, QWidget* owner = nullptr);
    static const QString kRaktarSzuro;  // "vanvozuze = .t. "
    void RaktarSzuroEnter();

protected:
    void Aktivalas() override;
};

}  // namespace stock
