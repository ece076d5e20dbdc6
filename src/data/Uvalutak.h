// The currencies register (valutak.dbf) with the yearly exchange rate. It
// has no edit panel: records are edited in the grid.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfvalutak : public TTorzsAblak {
    Q_OBJECT

public:
    Tfvalutak(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);

protected:
    void Aktivalas() override;
};

}  // namespace data
