// Bands: horizontal strips of a report page that hold items.
//
//   TXRHeader   page header at the top of every page, or of the first page
//               only (a title band)
//   TXRDetail   printed once for each record of its data source
//   TXRGroup    a group header before the first record of each group and a
//               group footer after its last one; a group is the run of
//               records with equal key
//   TXRSummary  once, after the last detail
//   TXRFooter   page footer at the bottom of every page
//
// A band spans the page between the margins. Its height is its designed
// height, or more when a stretching memo needs more. A band is never split
// between pages: one that does not fit in what is left of the page starts
// the next page. Its before-print handler runs each time it is about to
// print and may clear `print` to leave it out this time.
#pragma once

#include "report/items.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class TXReport;
class TXRGroup;

enum class TXRBandType { Header, Detail, Summary, Footer, GroupHeader, GroupFooter };

class TXRBand {
public:
    TXRBand(TXReport* report, TXRBandType type, const QString& name, double height);
    virtual ~TXRBand();
    TXRBand(const TXRBand&) = delete;
    TXRBand& operator=(const TXRBand&) = delete;

    TXReport* Report() const { return report_; }
    TXRBandType Type() const { return type_; }
    QString Name() const { return name_; }

    double Height() const { return height_; }  // millimetres
    void SetHeight(double mm) { height_ = mm; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Start a new page before this band unless the page is still empty.
    bool NewPageBefore() const { return newPageBefore_; }
    void SetNewPageBefore(bool newPage) { newPageBefore_ = newPage; }

    // Items; names are unique within a report (the report checks).
    TXRLabel* AddLabel(const QString& name, const QRectF& bounds, const QString& text = {});
    TXRMemo* AddMemo(const QString& name, const QRectF& bounds, const QString& text = {});
    TXRShape* AddShape(const QString& name, const QRectF& bounds, TXRShapeType type);
    TXRPicture* AddPicture(const QString& name, const QRectF& bounds);
    const std::vector<std::unique_ptr<TXRItem>>& Items() const { return items_; }
    TXRItem* FindItem(const QString& name) const;

    std::function<void(TXRBand& band, bool& print)> BeforePrint;

private:
    template <class T, class... Args>
    T* Add(const QString& name, Args&&... args);

    TXReport* report_;
    TXRBandType type_;
    QString name_;
    double height_;
    bool visible_ = true;
    bool newPageBefore_ = false;
    std::vector<std::unique_ptr<TXRItem>> items_;
};

class TXRHeader : public TXRBand {
public:
    TXRHeader(TXReport* report, const QString& name, double height)
        : TXRBand(report, TXRBandType::Header, name, height) {}
    // A title band: printed on the first page only.
    bool FirstPageOnly() const { return firstPageOnly_; }
    void SetFirstPageOnly(bool firstOnly) { firstPageOnly_ = firstOnly; }

private:
    bool firstPageOnly_ = false;
};

enum class TXRDetailStart {
    FromFirst,    // the walk begins with First()
    FromCurrent,  // the walk begins at the source's current record
};

class TXRDetail : public TXRBand {
public:
    TXRDetail(TXReport* report, const QString& name, double height)
        : TXRBand(report, TXRBandType::Detail, name, height) {}

    // Without a data source the detail prints exactly once.
    void SetDataSource(platform::TDataSource* source);  // dataset_data.cpp
    void SetData(TXRDataPtr data) { data_ = std::move(data); }
    TXRDataPtr Data() const { return data_; }
    TXRDetailStart Start() const { return start_; }
    void SetStart(TXRDetailStart start) { start_ = start; }

private:
    TXRDataPtr data_;
    TXRDetailStart start_ = TXRDetailStart::FromFirst;
};

class TXRSummary : public TXRBand {
public:
    TXRSummary(TXReport* report, const QString& name, double height)
        : TXRBand(report, TXRBandType::Summary, name, height) {}
};

// Page footers keep their designed height: the layout reserves it at the
// bottom of every page.
class TXRFooter : public TXRBand {
public:
    TXRFooter(TXReport* report, const QString& name, double height)
        : TXRBand(report, TXRBandType::Footer, name, height) {}
};

// Groups nest in the order they were added: the first is the outermost.
// The key is read for every detail record; group footers print after the
// last record of their group, when the source is already on the next
// record, so they should show sums or values kept by handlers.
class TXRGroup {
public:
    TXRGroup(TXReport* report, const QString& name, std::function<QVariant()> key);
    QString Name() const { return name_; }
    QVariant Key() const { return key_ ? key_() : QVariant(); }
    void SetKey(std::function<QVariant()> key) { key_ = std::move(key); }
    TXRBand* Header() { return &header_; }
    TXRBand* Footer() { return &footer_; }

private:
    QString name_;
    std::function<QVariant()> key_;
    TXRBand header_;
    TXRBand footer_;
};

}  // namespace report
