// Taking lines of another document into the work table of the item form.
// The lines go into the free rows (quantity 0 and not a text line) from the
// first free row on; rows that hold a line are never overwritten. A
// take-over that does not fit takes nothing.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "documents/bizonylat_lepesek.h"
#include "documents/tetel_bevitel.h"

namespace documents {

// Answers an empty text when every line was taken, else why nothing was.
// kitolt fills a work row (as it stands) from a line; without it the row
// becomes the line.
QString MunkaSorokbaAtvetel(TBizonylatLepesek& l, const TTetelek& sorok,
                            const std::function<void(TTetelSor& sor, const TTetelSor& forras)>& kitolt = {});

// The work rows that are free for a take-over, 1-based, in row order.
std::vector<int> SzabadSorok(const TTetelek& munkaSorok);

// A document chosen in a list shown as a picker: its number and items.
struct TAtvettBizonylat {
    QString kod;
    TTetelek tetelek;
};

// MunkaSorokbaAtvetel with each row made by atir(source line, row as it is),
// then the totals. Answers an empty text, or why nothing was taken.
QString AtvetelMunkatablaba(TBizonylatLepesek& l, const TTetelek& forras,
                            const std::function<TTetelSor(const TTetelSor& forras, TTetelSor cel)>& atir);

// A goods-receipt line as a sales or order line: article number, quantity,
// tariff number, name, unit and rate, at the article's sale price ELADAR
// when the article is in the master, otherwise at the receipt's price.
TTetelSor BevetelbolSor(const TTetelSor& forras, TTetelSor cel, const std::optional<TCikk>& cikk);

}  // namespace documents
