// The delivery-note day of the demonstration business: notes issued to
// customers, some invoiced one by one ("&Szállítóból") and one customer's
// collected over the month ("Gyüjtés"), then two customers given an
// invoicing calendar with a reference offer and a batch invoicing run for
// today. Everything through the business steps the windows call.
#pragma once

#include <random>
#include <vector>

#include "documents/bizonylat_lepesek.h"
#include "documents/tetel_bevitel.h"

namespace data {
struct TRuntime;
}

namespace tools {

struct TSzallitoDemoEredmeny {
    int szallitok = 0;        // notes issued
    int egyenkent = 0;        // invoices from one note each
    int gyujtve = 0;          // invoices collecting notes
    int lebegoSzamlak = 0;    // invoices of the batch run
};

// szamla: the invoice steps of the demonstration (their tables open).
TSzallitoDemoEredmeny SzallitoDemo(data::TRuntime& rt, documents::TBizonylatLepesek& szamla,
                                    const std::vector<documents::TVevo>& vevok,
                                    const std::vector<documents::TCikk>& cikkek, int jegyzekek, std::mt19937& veletlen);

}  // namespace tools
