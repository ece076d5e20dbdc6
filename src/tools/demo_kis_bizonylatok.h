// The demonstration's step for the smaller sales kinds: advance invoices
// (some taken into invoices with their deduction rows), receipt sales,
// offers (some taken into invoices, which marks them) and customer orders
// (some modified), all through the business steps the windows call.
#pragma once

#include <QString>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "documents/tetel_bevitel.h"

namespace data {
struct TRuntime;
}
namespace documents {
class TBizonylatLepesek;
}

namespace tools {

// darab documents of each kind; szamlak: the invoice steps the take-overs
// go through. Adds its counts to szamlalok ("advance_invoices", ...,
// "advance_invoices_taken" and "offers_taken": the invoices it stored).
void KisBizonylatok(data::TRuntime& rt, documents::TBizonylatLepesek& szamlak, const std::vector<documents::TVevo>& vevok,
                   const std::vector<documents::TCikk>& cikkek, std::mt19937& veletlen, int darab,
                   std::map<std::string, int>& szamlalok);

}  // namespace tools
