/*
 * Holds a report's page geometry, bands, groups and sums, and hands the whole report to TXRLayout
 * on each run. Bands and items share one name space checked when a band is added, while sums have
 * their own; look-ups walk the bands in AllBands order and return the first match. Preview, Print
 * and SaveToPdf each call Prepare, so every run lays the report out again.
 */
#include "report/report.h"

#include "report/layout.h"
#include "report/output.h"

#include <stdexcept>

namespace report {

TXReport::TXReport(QObject* owner) : QObject(owner) {}

TXReport::~TXReport() = default;

QSizeF TXReport::PageSize() const {
    // The stored paper size is portrait; landscape swaps it, so 210 × 297 becomes 297 × 210.
    return orientation_ == QPageLayout::Landscape ? paperSize_.transposed() : paperSize_;
}

double TXReport::ContentWidth() const {
    // With the default A4 portrait page and 10 mm margins this is 210 − 10 − 10 = 190 mm.
    return PageSize().width() - margins_.left() - margins_.right();
}

// ---- Bands ---------------------------------------------------------------

void TXReport::CheckNewName(const QString& name) const {
    // Empty names are never checked, so any number of unnamed bands may exist. Throwing before
    // anything is added leaves the report unchanged.
    if (!name.isEmpty() && (FindItem(name) || FindBand(name)))
        throw std::invalid_argument("report: duplicate name " + name.toStdString());
}

TXRHeader* TXReport::AddHeader(const QString& name, double height) {
    CheckNewName(name);
    headers_.push_back(std::make_unique<TXRHeader>(this, name, height));
    return headers_.back().get();
}

TXRDetail* TXReport::AddDetail(const QString& name, double height) {
    // A second detail band is refused whatever its name.
    if (detail_) throw std::logic_error("report: a report has one detail band");
    CheckNewName(name);
    detail_ = std::make_unique<TXRDetail>(this, name, height);
    return detail_.get();
}

TXRSummary* TXReport::AddSummary(const QString& name, double height) {
    CheckNewName(name);
    summaries_.push_back(std::make_unique<TXRSummary>(this, name, height));
    return summaries_.back().get();
}

TXRFooter* TXReport::AddFooter(const QString& name, double height) {
    CheckNewName(name);
    footers_.push_back(std::make_unique<TXRFooter>(this, name, height));
    return footers_.back().get();
}

TXRGroup* TXReport::AddGroup(const QString& name, std::function<QVariant()> key) {
    CheckNewName(name);
    groups_.push_back(std::make_unique<TXRGroup>(this, name, std::move(key)));
    return groups_.back().get();
}

TXRSum* TXReport::AddSum(const QString& name) {
    // Sums are checked only against other sums, case-insensitively, so a sum may share a band's or
    // an item's name.
    if (!name.isEmpty() && FindSum(name))
        throw std::invalid_argument("report: duplicate sum " + name.toStdString());
    sums_.push_back(std::make_unique<TXRSum>(name));
    return sums_.back().get();
}

std::vector<TXRBand*> TXReport::AllBands() const {
    std::vector<TXRBand*> bands;
    for (const auto& band : headers_) bands.push_back(band.get());
    // Group headers follow the report headers and group footers come before the summaries, both in
    // the order the groups were added.
    for (const auto& group : groups_) bands.push_back(group->Header());
    if (detail_) bands.push_back(detail_.get());
    for (const auto& group : groups_) bands.push_back(group->Footer());
    for (const auto& band : summaries_) bands.push_back(band.get());
    for (const auto& band : footers_) bands.push_back(band.get());
    return bands;
}

// ---- Look-ups ------------------------------------------------------------

TXRItem* TXReport::FindItem(const QString& name) const {
    for (TXRBand* band : AllBands())
        if (TXRItem* item = band->FindItem(name)) return item;
    return nullptr;
}

TXRLabel* TXReport::FindLabel(const QString& name) const {
    // An item of another type under this name gives nullptr, which the Set and Load helpers below
    // answer as false.
    return dynamic_cast<TXRLabel*>(FindItem(name));
}

TXRPicture* TXReport::FindPicture(const QString& name) const {
    return dynamic_cast<TXRPicture*>(FindItem(name));
}

TXRSum* TXReport::FindSum(const QString& name) const {
    for (const auto& sum : sums_)
        if (sum->Name().compare(name, Qt::CaseInsensitive) == 0) return sum.get();
    return nullptr;
}

TXRBand* TXReport::FindBand(const QString& name) const {
    for (TXRBand* band : AllBands())
        if (band->Name().compare(name, Qt::CaseInsensitive) == 0) return band;
    return nullptr;
}

bool TXReport::SetLabelText(const QString& name, const QString& text) {
    TXRLabel* label = FindLabel(name);
    if (label) label->SetText(text);
    return label != nullptr;
}

bool TXReport::SetLabelFont(const QString& name, const QFont& font) {
    TXRLabel* label = FindLabel(name);
    if (label) label->SetFont(font);
    return label != nullptr;
}

bool TXReport::SetItemLeft(const QString& name, double mm) {
    TXRItem* item = FindItem(name);
    if (item) item->SetLeft(mm);
    return item != nullptr;
}

bool TXReport::LoadPicture(const QString& name, const QString& fileName) {
    TXRPicture* picture = FindPicture(name);
    // False both when no picture has this name and when loading the file fails.
    return picture && picture->LoadFromFile(fileName);
}

// ---- Running ---------------------------------------------------------------

QString TXReport::PageCountMark() { return QString(QChar(0xE000)); }

// Each call builds a new TXRLayout over this report and returns the pages it produces.
TXRPageModel TXReport::Prepare() { return TXRLayout(*this).Run(); }

void TXReport::Preview() { PreviewPages(Prepare()); }

bool TXReport::Print() { return PrintPages(Prepare()); }

bool TXReport::SaveToPdf(const QString& fileName) { return SavePdf(Prepare(), fileName); }

}  // namespace report
