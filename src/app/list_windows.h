// The lists of the "Listák" menu as the main window opens them: the two
// VAT summaries, the stock lists at the five prices, the article master
// list, the document lists, the price list, the articles without stock and
// the two rankings. Also installs the article master window's own print
// button and creates the resident article-number range dialog.
#pragma once

#include "app/window_openers.h"

class QObject;

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace app {

class TStockWindows;

void installListWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime,
                        TStockWindows& stockWindows, QObject* owner = nullptr);

}  // namespace app
