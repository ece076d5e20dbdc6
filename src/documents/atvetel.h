// Taking the items of another document into the work table being edited:
// the lines go into consecutive rows after the last row in use (a quantity,
// a name or an article number), so a row the user filled is never
// overwritten. Lines that would run past the last of the 80 rows are never cut off:
// then nothing is taken and the answer says how many rows are missing, so
// that lines belonging together (an advance line and its deduction) stay
// together.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "documents/bizonylat_lepesek.h"
#include "documents/tetel_bevitel.h"

namespace dataset {
class TTzDbf;
}

namespace documents {

// Fills the rows and recomputes the totals. Answers an empty text when
// every line was taken, else why nothing was. kitolt fills a work row (as it
// stands) from a line; without it the row becomes the line.
QString MunkaSorokbaAtvetel(TBizonylatLepesek& l, const TTetelek& sorok,
                            const std::function<void(TTetelSor& sor, const TTetelSor& forras)>& kitolt = {});

// The work rows that are free for a take-over, 1-based, in row order: those
// after the last row in use.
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

// A goods receipt's lines into the work rows (BevetelbolSor), each article
// looked up through cikkKereses (none: the receipt's prices). Answers an
// empty text, or why nothing was taken.
QString BevetelbolAtvetel(TBizonylatLepesek& l, const TTetelek& bevetelSorok,
                          const std::function<std::optional<TCikk>(const QString& cikkszam)>& cikkKereses);

// A stored document's lines with what a take-over copies: article number,
// quantity, tariff number, name, unit, rate and price.
TTetelek AtvehetoSorok(dataset::TTzDbf& tet, const QString& kod);

// The rows an advance invoice's items give in a final invoice: each item,
// then its deduction row ("ELŐLEG", no article, the quantity negated, the
// same unit, rate and price), so that each pair nets to zero.
TTetelek ElolegLevonassal(const TTetelek& elolegTetelek);

}  // namespace documents
