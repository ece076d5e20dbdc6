// The customer order ("Vevői rendelés") as a document kind: vevorendfej.dbf
// / vevorendtet.dbf, edited in the offers' work table ajtetwork.dbf; the
// list Tvevorendelesek and the item form Tvevorendelesekimp. It never
// changes stock: every stored order reserves its quantities in LEKOTVE of
// the article master (a modification releases the stored quantities and
// reserves the new ones). No serial, no storno. The stored bases: the 5 %
// items in AFAALAP0 and AFAALAP5, the 15 % items in AFAALAP12 and
// AFAALAP15, the 25 % items in AFAALAP25; the net and VAT totals count every
// line.
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace sales {

documents::TBizonylatFajta VevoRendelesFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace sales
