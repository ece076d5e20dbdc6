// The report's view of a platform data source, and the SetDataSource
// members of the items, bands and sums that bind to one.
#include "report/bands.h"
#include "report/items.h"
#include "report/report_data.h"
#include "report/sums.h"

#include "platform/data_source.h"
#include "platform/dataset.h"
#include "platform/field.h"

#include <QPointer>

namespace report {
namespace {

// DataSourceData reads every record and field through OpenDataSet, so a missing source, a source
// without a dataset, or a closed dataset all look like an empty source: Eof is true, HasField is
// false and values and texts are empty.
class DataSourceData : public TXRData {
public:
    explicit DataSourceData(platform::TDataSource* source) : source_(source) {}

    // Keeps grids still while the report moves the dataset, and puts the
    // dataset back on its record afterwards.
    void BeginWalk() override {
        // The dataset is kept in walked_ so that EndWalk restores and re-enables the same dataset
        // even if the source is pointed at another one during the walk. A bookmark of 0 means
        // there is no record to return to.
        walked_ = OpenDataSet();
        if (!walked_) return;
        walked_->DisableControls();
        bookmark_ = walked_->IsEmpty() ? 0 : walked_->GetBookmark();
    }

    void EndWalk() override {
        if (!walked_) return;
        // The dataset goes back to the remembered record only while it is still open and the
        // bookmark still names a record. Controls are re-enabled in every case, which pairs with
        // DisableControls in BeginWalk.
        if (walked_->Active() && bookmark_ != 0 && walked_->BookmarkValid(bookmark_))
            walked_->GotoBookmark(bookmark_);
        walked_->EnableControls();
        walked_ = nullptr;
    }

    void First() override {
        if (platform::TDataSet* dataSet = OpenDataSet()) dataSet->First();
    }
    void Next() override {
        if (platform::TDataSet* dataSet = OpenDataSet()) dataSet->Next();
    }
    bool Eof() const override {
        platform::TDataSet* dataSet = OpenDataSet();
        // A missing or closed dataset counts as being at its end, so the layout's record loop
        // prints no detail at all.
        return !dataSet || dataSet->Eof();
    }

    bool HasField(const QString& name) const override { return Field(name) != nullptr; }

    QVariant Value(const QString& name) const override {
        platform::TField* field = Field(name);
        if (!field) return {};
        // Memo fields answer their text as a string rather than the field's own value.
        if (field->DataType() == platform::ftMemo) return field->AsString();
        return field->Value();
    }

    // A memo's text itself, not the "(MEMO)" that grids show.
    QString DisplayText(const QString& name) const override {
        platform::TField* field = Field(name);
        if (!field) return {};
        return field->DataType() == platform::ftMemo ? field->AsString() : field->DisplayText();
    }

private:
    platform::TDataSet* OpenDataSet() const {
        platform::TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
        return dataSet && dataSet->Active() ? dataSet : nullptr;
    }
    platform::TField* Field(const QString& name) const {
        platform::TDataSet* dataSet = OpenDataSet();
        return dataSet ? dataSet->FindField(name) : nullptr;
    }

    // QPointer turns null when the source object is destroyed, so OpenDataSet's null check also
    // covers a source deleted after binding.
    QPointer<platform::TDataSource> source_;
    QPointer<platform::TDataSet> walked_;
    platform::TBookmark bookmark_ = 0;
};

}  // namespace

TXRDataPtr DataSetData(platform::TDataSource* source) {
    // A null source gives a null data pointer. For a detail band this means it prints once, with
    // no record walk.
    if (!source) return nullptr;
    return std::make_shared<DataSourceData>(source);
}

void TXRTextItem::SetDataSource(platform::TDataSource* source) { SetData(DataSetData(source)); }

void TXRDetail::SetDataSource(platform::TDataSource* source) { SetData(DataSetData(source)); }

void TXRSum::SetDataSource(platform::TDataSource* source, const QString& field) {
    SetData(DataSetData(source), field);
}

}  // namespace report
