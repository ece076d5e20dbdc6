// Delivery notes taken into a sales invoice: "&Szállítóból" (one note) and
// "Gyüjtés" (the customer's notes of a period, like items merged). The
// goods left stock with the note, so the rows taken never lower stock
// again: their stock flag is off whatever the note's was. A take-over that
// does not fit takes nothing and says why.
#pragma once

#include <QDate>
#include <QString>

#include "dataset/tz_dbf.h"
#include "documents/bizonylat_lepesek.h"

namespace sales {

// The delivery-note tables the take-overs read (szallkifej.dbf, szktet.dbf).
struct TSzallitoForras {
    dataset::TTzCDataSet& fej;
    dataset::TTzCDataSet& tet;
};

// "&Szállítóból": the items of note kod into the free rows of the invoice
// being edited (szamla), its number into the first empty SZALLITO1 ..
// SZALLITO8 and NEV = "S". Refused (nothing taken) when the note is on the
// invoice already, when the eight references are used up, or when the
// items do not fit. Answers an empty text on success, else the message.
QString SzallitobolAtvetel(documents::TBizonylatLepesek& szamla, TSzallitoForras forras, const QString& kod);

// "Gyüjtés": the items of the invoice customer's notes dated tol .. ig.
// An item is added to a row of the same article, unit price and VAT rate
// that does not lower stock; otherwise it takes a truly empty row (no
// article, no text, no quantity). Nothing is taken when the new rows do not
// fit. Answers an empty text on success, else the message.
QString Gyujtes(documents::TBizonylatLepesek& szamla, TSzallitoForras forras, const QDate& tol, const QDate& ig);

}  // namespace sales
