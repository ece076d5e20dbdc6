// The work table of the item form and the stored items of a document.
//
// While a document is edited its work table holds exactly kSorok rows: the
// document's items in entry order, then empty rows. Items are stored with
// their line number (SORSZAM) and always read back in that order, whatever
// order the item table's index gives equal keys.
#pragma once

#include "dataset/tz_dbf.h"
#include "documents/tetel_sor.h"

namespace documents {

constexpr int kSorok = 80;

// The items of the document kod in entry order. The item table's scope and
// filter are cleared and its order set to the KOD tag.
TTetelek TaroltTetelek(dataset::TTzCDataSet& tet, const QString& kod);

// Empties the work table and fills it with kSorok rows: row i gets kod and
// the i-th line (items beyond kSorok are not loaded). Ends on the first row.
void MunkatablaToltes(dataset::TTzCDataSet& work, const QString& kod, const TTetelek& sorok);

// The kSorok rows of the work table, in row order.
TTetelek MunkaSorok(dataset::TTzCDataSet& work);

// Replaces the stored items of kod by the lines that are written (a
// quantity, or, with szovegsorok, a text line), each with kod and its line
// number. Answers the lines written, in entry order.
TTetelek TetelekIrasa(dataset::TTzCDataSet& tet, const QString& kod, const TTetelek& sorok, bool szovegsorok = true);

// Removes every stored item of kod.
void TetelekTorlese(dataset::TTzCDataSet& tet, const QString& kod);

}  // namespace documents
