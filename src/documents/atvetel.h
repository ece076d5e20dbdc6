// Taking the items of another document over into the work table: the
// first free row is the first whose quantity is 0, each source line fills
// the next row, and lines beyond the last row are not taken.
#pragma once

#include <functional>
#include <optional>

#include "documents/tetel_bevitel.h"
#include "documents/tetel_sor.h"

namespace documents {

class TBizonylatLepesek;

// A document chosen in a list shown as a picker: its number and items.
struct TAtvettBizonylat {
    QString kod;
    TTetelek tetelek;
};

// Fills the work rows from the first free one: each row gets
// atir(source line, row as it is) and the document's number. Answers the
// number of lines taken; the totals are run afterwards.
int AtvetelMunkatablaba(TBizonylatLepesek& l, const TTetelek& forras,
                        const std::function<TTetelSor(const TTetelSor& forras, TTetelSor cel)>& atir);

// A goods-receipt line as a sales or order line: article number, quantity,
// tariff number, name, unit and rate, at the article's sale price ELADAR
// when the article is in the master, otherwise at the receipt's price.
TTetelSor BevetelbolSor(const TTetelSor& forras, TTetelSor cel, const std::optional<TCikk>& cikk);

}  // namespace documents
