// Taking lines of another document into the work table of the item form.
// The lines go into the free rows (quantity 0 and not a text line) from the
// first free row on; rows that hold a line are never overwritten. A
// take-over that does not fit takes nothing.
#pragma once

#include <QString>

#include <functional>

#include "documents/bizonylat_lepesek.h"

namespace documents {

// Answers an empty text when every line was taken, else why nothing was.
// kitolt fills a work row (as it stands) from a line; without it the row
// becomes the line.
QString MunkaSorokbaAtvetel(TBizonylatLepesek& l, const TTetelek& sorok,
                            const std::function<void(TTetelSor& sor, const TTetelSor& forras)>& kitolt = {});

// The work rows that are free for a take-over, 1-based, in row order.
std::vector<int> SzabadSorok(const TTetelek& munkaSorok);

}  // namespace documents
