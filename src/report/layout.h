// TXRLayout: one run of a report, from its data sources to its pages.
//
// Page by page: the page headers at the top margin (title bands on the
// first page only); then the bands of the body one below the other: for
// each detail record the group footers of the groups that ended and the
// group headers of the groups that begin, then the detail; after the last
// record the open group footers and the summaries. A body band that does
// not fit above the page footers ends the page: the footers are placed at
// the bottom margin and the band starts the next page below its headers. A
// band taller than a whole page is placed on a page of its own and runs
// past the footers.
//
// Page numbers are filled in as bands are placed; the number of pages is
// written into the finished pages at the end of the run, so a page footer
// can say "page N of M" without running the handlers twice.
#pragma once

#include "report/page_model.h"

#include <QVariant>

#include <vector>

namespace report {

class TXReport;
class TXRBand;
class TXRData;
struct TXRLaidBand;

class TXRLayout {
public:
    explicit TXRLayout(TXReport& report) : report_(report) {}
    TXRPageModel Run();

private:
    void BeginPage();
    void EndPage();
    double FooterReserve() const;
    bool RunHandler(TXRBand& band);
    void PrintBodyBand(TXRBand& band);
    void Place(TXRLaidBand&& laid, double y);
    void PrintDetails();
    void WalkRecords(TXRData& data);
    void CloseGroups(int from);
    void OpenGroups(int from);
    void WritePageCount();

    TXReport& report_;
    TXRPageModel model_;
    double y_ = 0.0;       // top of the next body band
    double bottom_ = 0.0;  // where the page footers begin
    bool pageHasBody_ = false;
};

}  // namespace report
