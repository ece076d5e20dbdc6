/*
 * Turns a report into a page model in one pass. Run resets the sums, calls the report handler,
 * opens the first page, prints the details with their group bands, then the summaries, closes the
 * last page and fills in the page count. Only BeginPage and EndPage open and close pages. Every
 * body band goes through PrintBodyBand, which starts a new page before a band that does not fit.
 * y_ (next free top), bottom_ (lowest body edge above the footers) and pageHasBody_ carry state
 * across these calls.
 */
#include "report/layout.h"

#include "report/band_layout.h"
#include "report/report.h"

namespace report {
namespace {

// Bands that end within this distance of the limit still fit: rounding of
// millimetre sums must not push a band that exactly fits to the next page.
constexpr double kFitToleranceMm = 1e-6;

// Sets the report's page number to 0 and closes the data walk on every way
// out of a run, exceptions included.
struct RunGuard {
    TXReport& report;
    ~RunGuard() { report.SetPageNumberForLayout(0); }
};

struct WalkGuard {
    TXRData& data;
    ~WalkGuard() { data.EndWalk(); }
};

}  // namespace

TXRPageModel TXRLayout::Run() {
    RunGuard guard{report_};
    model_ = TXRPageModel();
    model_.Title = report_.Title();
    model_.Orientation = report_.Orientation();
    model_.PaperSize = report_.PaperSize();
    // Sums start from zero on every run, so a repeated Run does not carry over the previous run's
    // totals.
    for (const auto& sum : report_.Sums()) sum->Reset();
    if (report_.BeforePrint) report_.BeforePrint(report_);
    BeginPage();
    PrintDetails();
    for (const auto& summary : report_.Summaries()) PrintBodyBand(*summary);
    EndPage();
    // The page count is known only after the last page is closed. Until then, texts hold
    // PageCountMark, which is replaced on every page here.
    WritePageCount();
    return std::move(model_);
}

// ---- Pages -----------------------------------------------------------------

double TXRLayout::FooterReserve() const {
    // Only the Visible flag counts here. A footer that its handler leaves out still keeps its
    // designed height reserved, because handlers run only in EndPage.
    double height = 0.0;
    for (const auto& footer : report_.Footers())
        if (footer->Visible()) height += footer->Height();
    return height;
}

void TXRLayout::BeginPage() {
    TXRPage& page = model_.Pages.emplace_back();
    // Number is read after emplace_back, so the first page is 1.
    page.Number = model_.PageCount();
    page.Size = report_.PageSize();
    report_.SetPageNumberForLayout(page.Number);
    y_ = report_.Margins().top();
    // For example, a page 297 mm high with a 10 mm bottom margin and 15 mm of visible footers
    // gives bottom_ = 272.
    bottom_ = page.Size.height() - report_.Margins().bottom() - FooterReserve();
    pageHasBody_ = false;
    for (const auto& header : report_.Headers()) {
        // Title bands are skipped from page 2 onward. Headers are placed without any fit check
        // against bottom_.
        if (header->FirstPageOnly() && page.Number > 1) continue;
        if (!RunHandler(*header)) continue;
        TXRLaidBand laid = LayOutBand(*header);
        const double height = laid.Height;
        Place(std::move(laid), y_);
        y_ += height;
    }
}

void TXRLayout::EndPage() {
    // Footers are stacked downwards from bottom_, each advancing by its designed height rather
    // than its laid height, which matches what FooterReserve reserved.
    double y = bottom_;
    for (const auto& footer : report_.Footers()) {
        if (!RunHandler(*footer)) continue;
        TXRLaidBand laid = LayOutBand(*footer);
        Place(std::move(laid), y);
        y += footer->Height();
    }
}

void TXRLayout::Place(TXRLaidBand&& laid, double y) {
    PlaceBand(std::move(laid), QPointF(report_.Margins().left(), y), model_.Pages.back());
}

void TXRLayout::WritePageCount() {
    const QString count = QString::number(model_.PageCount());
    for (TXRPage& page : model_.Pages)
        for (TXRPageText& text : page.Texts)
            text.Text.replace(TXReport::PageCountMark(), count);
}

// ---- Bands -----------------------------------------------------------------

bool TXRLayout::RunHandler(TXRBand& band) {
    // An invisible band is skipped without running its handler.
    if (!band.Visible()) return false;
    bool print = true;
    if (band.BeforePrint) band.BeforePrint(band, print);
    return print;
}

void TXRLayout::PrintBodyBand(TXRBand& band) {
    if (!RunHandler(band)) return;
    // Sums accumulate only for detail bands whose handler let them print, and before the band is
    // laid out and before any page break.
    if (band.Type() == TXRBandType::Detail)
        for (const auto& sum : report_.Sums()) sum->Accumulate();
    // NewPageBefore is ignored on a page without body bands, so it never leaves an empty page.
    if (band.NewPageBefore() && pageHasBody_) {
        EndPage();
        BeginPage();
    }
    TXRLaidBand laid = LayOutBand(band);
    // The band is laid out once and its height checked. A band taller than an empty page is still
    // placed on that page, because pageHasBody_ is false there, so it runs past bottom_ instead of
    // breaking again.
    if (y_ + laid.Height > bottom_ + kFitToleranceMm && pageHasBody_) {
        EndPage();
        BeginPage();
    }
    const double height = laid.Height;
    Place(std::move(laid), y_);
    y_ += height;
    pageHasBody_ = true;
}

// ---- Records and groups --------------------------------------------------

void TXRLayout::PrintDetails() {
    TXRDetail* detail = report_.Detail();
    if (!detail) return;
    // Without data the detail prints exactly once, and groups are not printed at all.
    if (!detail->Data()) {
        PrintBodyBand(*detail);
        return;
    }
    TXRData& data = *detail->Data();
    data.BeginWalk();
    // The guard is created after BeginWalk, so EndWalk runs on every way out, including exceptions
    // thrown while laying out records.
    WalkGuard guard{data};
    // With FromCurrent the walk starts wherever the dataset already is.
    if (detail->Start() == TXRDetailStart::FromFirst) data.First();
    WalkRecords(data);
}

void TXRLayout::WalkRecords(TXRData& data) {
    const auto& groups = report_.Groups();
    const int count = static_cast<int>(groups.size());
    std::vector<QVariant> keys;
    bool first = true;
    while (!data.Eof()) {
        std::vector<QVariant> now;
        for (const auto& group : groups) now.push_back(group->Key());
        int changed = 0;
        if (!first) {
            while (changed < count && now[changed] == keys[changed]) ++changed;
            CloseGroups(changed);
        }
        // On the first record changed is 0, so every group header prints, outermost first.
        OpenGroups(changed);
        keys = std::move(now);
        first = false;
        PrintBodyBand(*report_.Detail());
        data.Next();
    }
    // After the last record all group footers print, innermost first. With no records at all, no
    // group band prints.
    if (!first) CloseGroups(0);
}

void TXRLayout::CloseGroups(int from) {
    const auto& groups = report_.Groups();
    // Footers close innermost first. A sum tied to a group is reset only after that group's footer
    // has printed, so the footer can still show the group's total.
    for (int i = static_cast<int>(groups.size()) - 1; i >= from; --i) {
        PrintBodyBand(*groups[i]->Footer());
        for (const auto& sum : report_.Sums())
            if (sum->ResetGroup() == groups[i].get()) sum->Reset();
    }
}

void TXRLayout::OpenGroups(int from) {
    const auto& groups = report_.Groups();
    for (int i = from; i < static_cast<int>(groups.size()); ++i)
        PrintBodyBand(*groups[i]->Header());
}

}  // namespace report
