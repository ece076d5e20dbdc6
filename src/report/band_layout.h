// Lays out one band: refreshes its bound items, runs the items' handlers
// and measures what they print. The result is positioned relative to the
// band's top-left corner; the page layout moves it into place.
#pragma once

#include "report/page_model.h"

#include <utility>
#include <vector>

namespace report {

class TXRBand;

struct TXRLaidBand {
    double Height = 0.0;  // designed height, or more for stretched memos
    TXRPage Content;      // texts, shapes and pictures at band coordinates
    // Texts that show page numbers: index into Content.Texts and the
    // template (%1 page, %2 number of pages), filled in when placed.
    std::vector<std::pair<int, QString>> PageTemplates;
};

TXRLaidBand LayOutBand(TXRBand& band);

// Moves the laid band to `origin` on the page, fills in its page numbers
// (the number of pages as TXReport::PageCountMark) and adds it to the page.
void PlaceBand(TXRLaidBand&& laid, const QPointF& origin, TXRPage& page);

}  // namespace report
