// Numbers of documents through the numbering step (data/numbering.h): the
// document number KOD of a new header and the serial of invoice-type
// documents, each issued under a lock so that two workstations never issue
// the same one.
#pragma once

#include <QString>

#include <functional>

#include "dataset/tz_dbf.h"

namespace documents {

// The number after the last one: year, "-" and the previous sequence plus
// one, at least five digits. The previous sequence is the number formed by
// the last number's characters from the sixth on (none: 0); it continues
// past 09999 instead of starting again. Empty after 99999: the number has
// five digits for the sequence.
QString KovetkezoBizonylatszam(const QString& utolso, const QString& aktev);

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

}  // namespace documents
