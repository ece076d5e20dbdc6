// Further header tabs of the sales lists: a read-only grid over the
// header table on a new page, and the finance page ("Pénzügy orientált
// megjelenítés.") that invoices, advance invoices and offers share.
#pragma once

#include "platform/containers.h"
#include "platform/data_source.h"
#include "platform/db_grid.h"

namespace sales {

platform::TDBGrid* Lap(platform::TPageControl* lapok, platform::TDataSource* forras, const char* nev,
                       const char* felirat, const char* racs);
platform::TDBGrid* PenzugyLap(platform::TPageControl* lapok, platform::TDataSource* forras);

}  // namespace sales
