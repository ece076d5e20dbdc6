// What the sales list windows share: the calculated fields of the shared
// header and item components (added once; the components outlive the
// windows) and grid columns from a table of field, caption and width.
//
// Header: cdeviza (VALUTAKOD or "Ft"), osszesen (SZAMLFT + AFA_ERTEK to a
// whole number, ties to even), raktarbol "R"/"-", CALLO "A"/"F", CGRAFIKUS
// "G"/"N", csuru "S"/"-". Items: bruttoertek (ERTEK + AFAERTEK), raktarbol,
// c_kgarjegy, cbizomanyos. A flag the table lacks reads as off.
#pragma once

#include <cstddef>

#include "dataset/tz_dbf.h"
#include "platform/db_grid.h"

namespace sales {

struct TOszlop {
    const char *mezo, *cim;
    int szeles;
};

void Oszlopok(platform::TDBGrid* g, const TOszlop* o, size_t n);
template <size_t N>
void Oszlopok(platform::TDBGrid* g, const TOszlop (&o)[N]) {
    Oszlopok(g, o, N);
}

// The component with its calculated fields.
dataset::TTzDbf& FejSzamitott(dataset::TTzDbf& t);
dataset::TTzDbf& TetelSzamitott(dataset::TTzDbf& t);

}  // namespace sales
