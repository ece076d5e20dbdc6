// The production and stock-repair windows as the main window opens them.
//
// installProductionWindows fills the openers
//   gyartasiLapok       "Gyártási lapok": the product-sheet list Tgyartmanyok
//   gyartas             "Gyártás (összeszerelés)": the assembly list Tgyartas
//   bontas              "Bontás (szétszerelés)": the disassembly list Tbontas
//   foraktarEllenorzes  "Főraktár készletek ellenőrzése": the stock check and
//                       repair window Tkeszletjav
// each created, shown modally and destroyed; the assembly and disassembly
// item forms reach the product sheets through the sheet list as picker.
#pragma once

#include "app/window_openers.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace app {

void installProductionWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime);

}  // namespace app
