// Take-overs into a delivery note being edited: the items of an offer
// ("&Ajánlatból", ajtet.dbf) or of a goods receipt ("&Bevételezésből",
// kbtet.dbf), read straight from the item tables by the source's number.
// The rows taken keep the stock flag off: they lower stock only when the
// user sets it. A take-over that does not fit takes nothing and says why.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "dataset/tz_dbf.h"
#include "documents/bizonylat_lepesek.h"

namespace sales {

// Each offer item gives CIKKSZAM, KESZLET, ITJ, NEV, MEGYSEG, AFA and
// EGYSEGAR. Answers an empty text on success, else the message.
QString AjanlatbolAtvetel(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& ajtet, const QString& kod);

// Each receipt item gives CIKKSZAM, KESZLET, ITJ, NEV, MEGYSEG, AFA; the
// unit price is the article's sales price (eladar) when it has one, else
// the receipt's.
QString BevetelbolAtvetel(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& kbtet, const QString& kod,
                          const std::function<std::optional<double>(const QString& cikkszam)>& eladar);

}  // namespace sales
