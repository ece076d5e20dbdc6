// The delivery note as a document kind: szallkifej.dbf / szktet.dbf /
// szktetwork.dbf, the list Tszallitok and the item form Tszallitoimp. A
// note has no serial and no rounding; its 0 % items count in AFAALAP0
// whatever their class name (no "AKK" or "TAM" base, no "TAM" rule at
// entry). It always posts, whatever "R" says: the stock-lowering items
// lower the main warehouse and its warehouse line, with no card line of
// their own (the card rebuild shows them as "S").
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace sales {

// The description; konyveles is the stock posting of delivery notes
// (stock::BizonylatKonyveles(stock::Fajta::Szallito, rt); may be null in tests that
// do not post).
documents::TBizonylatFajta SzallitoFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace sales
