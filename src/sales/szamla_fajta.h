// The sales invoice as a document kind: mszkifej.dbf / mktet.dbf /
// mktetwork.dbf, the list Teladasok and the item form Teladasimp, six rate
// bases with AKK and TAM, the rounding switch, the serial counter
// SZAMLASZAM, the 2003 rule, stock posting while EGYEDIVEVO is on.
#pragma once

#include <memory>

#include "documents/bizonylat_fajta.h"

namespace sales {

// The description; konyveles is the stock posting of invoices (may be null
// in tests that do not post).
documents::TBizonylatFajta SzamlaFajta(std::shared_ptr<documents::TKonyveles> konyveles = {});

}  // namespace sales
