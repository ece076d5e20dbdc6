// The document windows as the main window opens them.
//
// installDocumentWindows fills the opener
//   szamlazas   "Számlázás": the invoice list Teladasok with its item form,
//               created, shown modally and destroyed (the main window shows
//               the breadcrumb "Eladások->")
// and gives the item forms their pickers: the customer register of the
// register windows (TRegisterWindows::instance()), the resident article
// master (stock::Tfforaktar::Rezidens()) and the customer and article
// look-ups of the data module.
#pragma once

#include "app/window_openers.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data
namespace documents {
struct TValasztok;
}

namespace app {

void installDocumentWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime);

// The pickers and look-ups of the item forms.
documents::TValasztok DocumentPickers(data::Tadat& adat);

}  // namespace app
