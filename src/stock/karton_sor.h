// Stock card lines (forg100.dbf) as postings write and remove them.
//
// Movement codes (MOZGNEM): "V" purchase, "E" sale, "S" delivery-note issue,
// "G" product made by assembly, "-" part consumed by assembly, "B" product
// taken apart and part obtained by disassembly ("+" on the rebuilt card).
// IDOKOD orders the lines: from the date written "yyyy.mm.dd", the last
// digit of the year, the month and the day, then "0" for incoming and "1"
// for outgoing lines (2003.05.17 gives 305170 for a purchase, 305171 for a
// sale). The card rebuild sorts by the full date instead, so that the
// decade's boundary sorts right; the stored key keeps this format.
#pragma once

#include <string>

#include "stock/tabla.h"

namespace stock {

// The 6-character ordering key of a stored date ("YYYYMMDD") and a
// direction digit ('0' incoming, '1' outgoing).
std::string IdoKod(const std::string& storedDate, char irany);

struct KartonSor {
    std::string kod, avkod, avnev, cikkszam, mozgnem, datum, idokod;  // datum stored "YYYYMMDD"
    double keszlet = 0, eladar = 0, beszar = 0, egysegar = 0;
    int ssz = 0;          // running number on the card (0: not numbered)
    double egyenleg = 0;  // running balance
};

// Appends one line under the append lock of the open forg100.dbf.
Valasz KartonSorHozzafuzes(Tabla& forg, const KartonSor& s);

// Deletes the lines of document kod that match (tag KOD order from the
// first line of the document while KOD matches); false on a refused lock.
bool KartonSorokTorlese(Tabla& forg, const std::string& kod, bool (*illik)(Tabla&));

}  // namespace stock
