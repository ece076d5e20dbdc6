// The master data of the demonstration business: the owner's settings,
// towns, main groups, partners and articles with prices, VAT rates and
// opening stock.
#pragma once

#include "dataset/tz_dbf.h"

namespace data {
struct TRuntime;
}

namespace tools {

struct TDemoEredmeny;

class TDemoAdatok {
public:
    explicit TDemoAdatok(data::TRuntime& rt) : rt_(rt) {}
    // Writes the settings record (when system.dbf is empty) and the master
    // data into the tables given and the further registers.
    // The master data records are added by code, only those missing.
    void Letrehoz(dataset::TTzDbf& system, dataset::TTzDbf& cikkek, dataset::TTzDbf& ugyfelek, TDemoEredmeny& e);
    // Whether the article master holds the whole demonstration range.
    static bool Kesz(dataset::TTzDbf& cikkek);

private:
    data::TRuntime& rt_;
};

}  // namespace tools
