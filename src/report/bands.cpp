/*
 * Implements bands, which own their items, and groups, which own a header and a footer band. Band
 * items are created through Add, which lets the report check the name first and keeps the item in
 * the band's list.
 */
#include "report/bands.h"

#include "report/report.h"

namespace report {

TXRBand::TXRBand(TXReport* report, TXRBandType type, const QString& name, double height)
    : report_(report), type_(type), name_(name), height_(height) {}

TXRBand::~TXRBand() = default;

template <class T, class... Args>
T* TXRBand::Add(const QString& name, Args&&... args) {
    if (report_) report_->CheckNewName(name);
    auto item = std::make_unique<T>(this, name, std::forward<Args>(args)...);
    T* raw = item.get();
    // The band keeps ownership. The returned pointer stays valid while the band lives, even when
    // the vector grows, since only the unique_ptrs move.
    items_.push_back(std::move(item));
    return raw;
}

TXRLabel* TXRBand::AddLabel(const QString& name, const QRectF& bounds, const QString& text) {
    TXRLabel* label = Add<TXRLabel>(name, bounds);
    label->SetText(text);
    return label;
}

TXRMemo* TXRBand::AddMemo(const QString& name, const QRectF& bounds, const QString& text) {
    TXRMemo* memo = Add<TXRMemo>(name, bounds);
    memo->SetText(text);
    return memo;
}

TXRShape* TXRBand::AddShape(const QString& name, const QRectF& bounds, TXRShapeType type) {
    return Add<TXRShape>(name, bounds, type);
}

TXRPicture* TXRBand::AddPicture(const QString& name, const QRectF& bounds) {
    return Add<TXRPicture>(name, bounds);
}

TXRItem* TXRBand::FindItem(const QString& name) const {
    // The comparison is case-insensitive and the first match wins; nullptr means no item has that
    // name.
    for (const auto& item : items_)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

// Example: a group named Vevo gets the bands VevoHeader and VevoFooter, both of height 0.
TXRGroup::TXRGroup(TXReport* report, const QString& name, std::function<QVariant()> key)
    : name_(name),
      key_(std::move(key)),
      header_(report, TXRBandType::GroupHeader, name + QStringLiteral("Header"), 0.0),
      footer_(report, TXRBandType::GroupFooter, name + QStringLiteral("Footer"), 0.0) {}

}  // namespace report
