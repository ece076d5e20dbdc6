// The receipt sale ("Nyugta") as a document kind: nyugtafej.dbf /
// nyugtatet.dbf / nyugtatetwork.dbf, the list Tnyugtaseladas and the item
// form Tnyugtaimp. An anonymous cash sale: customer "00000" "Nyugtás
// eladás", no serial, no storno, no rounding switch; the bases of 5, 15 and
// 25 % items are kept in AFAALAP0, AFAALAP12 and AFAALAP25, while the net
// and VAT totals count every line. While EGYEDIVEVO is on it lowers the
// main-warehouse stock and writes "E" card lines (never keszlet.dbf).
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace sales {

documents::TBizonylatFajta NyugtaFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace sales
