// The advance invoice ("Előlegszámla") as a document kind: elolegfej.dbf /
// elolegtet.dbf / elolegtetwork.dbf, the list Teladasok_eloleg and the item
// form Teladasimp_eloleg. An invoice-type document with its own serial
// counter ELOLEG_SZ; it never changes stock (no posting hook at all). The
// bases of 5, 15 and 25 % items are kept in AFAALAP0, AFAALAP12 and
// AFAALAP25; the rounding switch applies. UIKOD holds the layout marker
// ("SUR" dense, "..." proportional), not an employee.
#pragma once

#include "documents/bizonylat_fajta.h"

namespace sales {

documents::TBizonylatFajta ElolegFajta();

}  // namespace sales
