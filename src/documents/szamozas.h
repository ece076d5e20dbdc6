// Numbers of documents through the numbering step (data/numbering.h): the
// document number KOD of a new header and the serial of invoice-type
// documents, each issued under a lock so that two workstations never issue
// the same one.
#pragma once

#include <QString>

#include <functional>

#include "data/numbering.h"
#include "dataset/tz_dbf.h"

namespace documents {

// The number after the last one (the numbering step's document rule).
using data::KovetkezoBizonylatszam;

// Whether training mode's guidance is due for the document kod: one of
// the first ten of its kind (sequence 00001 to 00010).
bool OktatoBizonylat(const QString& kod);

// Appends a header numbered with the next number under the header table's
// append lock: the year (aktev, read again inside the lock) and the last
// number are read inside the lock, and a number that exists already is
// stepped over. The new record is the current one, posted; the other fields
// are the caller's to fill afterwards. Empty when the lock could not be had
// or the sequence is used up (nothing appended).
QString UjFejlecSzammal(dataset::TTzCDataSet& fej, const std::function<QString()>& aktev);

// The next value of a serial counter of system.dbf (tabla, its first
// record): under the record's lock the counter is re-read, increased (five
// digits, "00001" when empty) and written back. Answers aktev + "-" + the
// new value, or empty when the lock could not be had.
QString UjSorozatszam(dataset::TTzCDataSet& tabla, const char* szamlalo, const QString& aktev);

// A new header of an invoice-type document with its number and its serial,
// both taken before anything else of the store is written: first the lock
// of the counter record (system.dbf, its first record), then the number
// under the header table's append lock (the header is appended carrying
// it), then the counter is raised and written under the lock still held.
// When the counter's lock is refused, the counter would not fit its field
// or no number can be issued, nothing at all is written and hiba says why.
struct TUjSzamok {
    QString kod, szlszam;
    QString hiba;  // empty when both were issued
};
TUjSzamok UjFejlecSorozatszammal(dataset::TTzCDataSet& fej, dataset::TTzCDataSet& system, const char* szamlalo,
                                 const std::function<QString()>& aktev, data::TZarProba proba = {});

}  // namespace documents
