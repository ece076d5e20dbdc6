// The offer ("Ajánlat") as a document kind: ajanlatfej.dbf / ajtet.dbf /
// ajtetwork.dbf, the list Tajanlatok and the item form Tajanlatimp. No
// serial, no employee, no currency, no rounding switch; one base per rate
// (0, 5, 12, 15, 25 %). While EGYEDIVEVO is on (the default) it lowers the
// main-warehouse stock and writes "E" card lines, never keszlet.dbf.
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace sales {

documents::TBizonylatFajta AjanlatFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace sales
