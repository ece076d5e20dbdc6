// The demonstration's opening stock and production: the opening stock of
// every article received on one goods receipt, two product sheets, three
// assemblies (one of them modified) and a disassembly, all through the
// business steps and the posting service, so that the stock of a demo
// directory is what its documents count.
#pragma once

#include <vector>

#include "documents/tetel_bevitel.h"

namespace data {
struct TRuntime;
}
namespace dataset {
class TTzDbf;
}

namespace tools {

struct TDemoEredmeny;

// Runs on a business just created; system is the open settings table.
void GyartasDemo(data::TRuntime& rt, dataset::TTzDbf& system, const std::vector<documents::TCikk>& cikkek,
                 TDemoEredmeny& e);

}  // namespace tools
