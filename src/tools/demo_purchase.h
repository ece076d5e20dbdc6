// The purchases of the demonstration business: goods receipts from the
// partners (issued before the run's sales, so stock stays mostly positive)
// and orders to suppliers, through the document steps with the real
// posting, like the invoices.
#pragma once

#include <functional>
#include <vector>

#include "documents/tetel_bevitel.h"

namespace dataset {
class TTzDbf;
}
namespace data {
struct TRuntime;
}

namespace tools {

struct TBeszerzesDemo {
    int bevetelek = 0, rendelesek = 0;  // how many of each to issue
    // A random whole number in [tol, ig].
    std::function<int(int tol, int ig)> veletlen;
};

struct TBeszerzesEredmeny {
    int bevetelek = 0, rendelesek = 0, sikertelen = 0;
};

// Issues the receipts, then the orders. system: system.dbf, open.
TBeszerzesEredmeny BeszerzesDemo(data::TRuntime& rt, dataset::TTzDbf& system, const std::vector<documents::TVevo>& partnerek,
                                 const std::vector<documents::TCikk>& cikkek, const TBeszerzesDemo& b);

}  // namespace tools
