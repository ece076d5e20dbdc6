// The goods receipt as a document kind: kulbefej.dbf / kbtet.dbf /
// kbtetwork.dbf, the list TBevetelek and the item form Tbevetelimp, one
// net base per rate (0, 5, 12, 15, 20, 25 %), no serial, no rounding, always
// posted to stock (raising it and updating the purchase and sale prices),
// closed receipts stay modifiable, and lines of quantity 0 are not kept.
//
// The supplier order: szallitorendfej.dbf / szallitorendtet.dbf /
// szallitorendtetwork.dbf, Tszallitorendelesek and Tszallitorendelesekimp,
// the bases 0, 5, 12, 15, 25 %, no storno, the quantity on order posted on
// every confirmation, and a closed order cannot be modified.
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace purchase {

// konyveles: the stock posting (may be null in tests that do not post).
documents::TBizonylatFajta BevetelFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});
documents::TBizonylatFajta SzallitoRendelesFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace purchase
