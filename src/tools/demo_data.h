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
    // Whether the business is there: articles, and all of the
    // demonstration's when the settings record is the demonstration's (a
    // creation cut off half-way is not).
    static bool Kesz(dataset::TTzDbf& system, dataset::TTzDbf& cikkek);
    // Whether the settings record is the one the demonstration writes.
    static bool DemoUzlet(dataset::TTzDbf& system);

private:
    data::TRuntime& rt_;
};

}  // namespace tools
