// Taking the items of another document into the work table being edited:
// the lines go into consecutive rows after the last row in use (a quantity,
// a name or an article number), so a row the user filled is never
// overwritten. Lines that would run past the last of the 80 rows are never cut off:
// then nothing is taken and the answer says how many rows are missing, so
// that lines belonging together (an advance line and its deduction) stay
// together.
#pragma once

#include <QString>

#include "documents/tetel_sor.h"

namespace documents {

class TBizonylatLepesek;

// Fills the rows and recomputes the totals. Answers an empty text, or the
// message why nothing was taken.
QString MunkaSorokbaAtvetel(TBizonylatLepesek& lepesek, const TTetelek& sorok);

// The rows an advance invoice's items give in a final invoice: each item,
// then its deduction row ("ELŐLEG", no article, the quantity negated, the
// same unit, rate and price), so that each pair nets to zero.
TTetelek ElolegLevonassal(const TTetelek& elolegTetelek);

}  // namespace documents
