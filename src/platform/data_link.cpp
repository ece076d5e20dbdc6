/*
 * Connects a reader to a data source and tracks whether the dataset is open and editing, which
 * rows of the dataset's record window it sees, and which dataset events reach its virtual hooks.
 * TDataSource hands events and state changes to DataEvent and UpdateState, and TDataLink turns
 * them into ActiveChanged, RecordChanged, DataSetScrolled and the other hooks. firstRecord_ maps
 * link rows onto window indexes. TFieldDataLink looks up one field by name and forwards the hooks
 * to std::function callbacks, keeping a modified flag for the control's unwritten edit.
 */
#include "platform/data_link.h"

#include "platform/data_source.h"
#include "platform/dataset.h"
#include "platform/field.h"

#include <QWidget>

#include <algorithm>

namespace platform {

// No virtual call reaches a derived link from here.
TDataLink::~TDataLink() {
    if (dataSource_) dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == dataSource_) return;
    // Leaving the old source also makes its dataset recompute its buffer count without this link.
    if (dataSource_) dataSource_->RemoveLink(this);
    dataSource_ = dataSource;
    // AddLink already calls UpdateState, so only the detached case needs it here.
    if (dataSource_) dataSource_->AddLink(this);
    else UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return (dataSource_ && dataSource_->Enabled()) ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateState();
}

void TDataLink::SetBufferCount(int count) {
    count = std::max(1, count);
    if (count == bufferCount_) return;
    bufferCount_ = count;
    // Uses the source's dataset even when the source is disabled, so a disabled source's dataset
    // still resizes its window.
    if (TDataSet* ds = dataSource_ ? dataSource_->DataSet() : nullptr) ds->UpdateBufferCount();
    if (active_) UpdateRange(0);
}

int TDataLink::RecordCount() const {
    if (!active_) return 0;
    // Example: recordCount_ 8, firstRecord_ 5, bufferCount_ 5 gives 3 rows.
    return std::clamp(DataSet()->recordCount_ - firstRecord_, 0, bufferCount_);
}

int TDataLink::ActiveRecord() const {
    return active_ ? DataSet()->activeRecord_ - firstRecord_ : 0;
}

void TDataLink::SetActiveRecord(int row) {
    if (active_) DataSet()->activeRecord_ = row + firstRecord_;
}

bool TDataLink::Edit() {
    // The state change reaches this link through the source's UpdateState before returning, so
    // editing_ already tells whether Edit succeeded.
    if (dataSource_ && !readOnly_ && !editing_) dataSource_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord() {
    // While set, field changes this link's own UpdateData writes do not come back as RecordChanged
    // and wipe the control's edit.
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState() {
    TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    // Active is set before editing because SetEditing reads active_.
    SetActive(state != dsInactive);
    SetEditing(active_ && !readOnly_ && (state == dsEdit || state == dsInsert));
}

void TDataLink::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // A newly opened or closed dataset starts the link's rows at window index 0 before UpdateRange
    // repositions them.
    firstRecord_ = 0;
    if (active_) UpdateRange(0);
    ActiveChanged();
}

void TDataLink::SetEditing(bool editing) {
    if (editing == editing_) return;
    editing_ = editing;
    EditingChanged();
}

// Keeps the active record among this link's rows, follows the window when it
// scrolled, and shows as many records as the window has. Answers how far
// this link's rows moved.
int TDataLink::UpdateRange(int scrolled) {
    // Relies on active_, so DataSet() is non-null here.
    const TDataSet* ds = DataSet();
    int old = firstRecord_;
    int first = firstRecord_ + scrolled;
    int active = ds->activeRecord_;
    // Example: bufferCount_ 5, first 0, activeRecord_ 7 gives first 3; with recordCount_ 10 the
    // cap is 5, so firstRecord_ is 3 and the answer is 0 - 3 + 0 = -3.
    if (active > first + bufferCount_ - 1) first = active - bufferCount_ + 1;
    if (active < first) first = active;
    // Keeps the last rows full when the window has enough records, and the max keeps a short
    // window at 0.
    first = std::min(first, std::max(0, ds->recordCount_ - bufferCount_));
    firstRecord_ = std::max(0, first);
    return old - firstRecord_ + scrolled;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
    if (!active_) return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        // Only deFieldChange carries a field pointer in info; a record change means the whole
        // record.
        if (!updating_) RecordChanged(event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
        break;
    case deDataSetChange:
        UpdateRange(0);
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(UpdateRange(static_cast<int>(info)));
        break;
    case deLayoutChange:
        UpdateRange(0);
        LayoutChanged();
        break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField*>(info)); break;
    // State changes come through UpdateState from the source instead.
    case deUpdateState: break;
    }
}

TActiveRecordScope::TActiveRecordScope(TDataLink& link, int row)
    : link_(link), saved_(link.ActiveRecord()) {
    link_.SetActiveRecord(row);
}

TActiveRecordScope::~TActiveRecordScope() { link_.SetActiveRecord(saved_); }

// ---- TFieldDataLink ------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString& name) {
    fieldName_ = name;
    UpdateField();
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && field_ && field_->CanModify();
}

void TFieldDataLink::UpdateField() {
    TField* field = (Active() && !fieldName_.isEmpty()) ? DataSet()->FindField(fieldName_) : nullptr;
    if (field != field_) {
        field_ = field;
        // A new or lost field changes CanModify, so the control is told as if editing changed.
        EditingChanged();
    }
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* field) {
    // Changes to other fields leave the control's pending edit alone.
    if (field && field != field_) return;
    // Any reload drops the pending edit before OnDataChange shows the field's value.
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateData() {
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData();
    // Cleared even without a field or handler, so the edit is not offered again.
    modified_ = false;
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::FocusControl(TField* field) {
    // Only the link bound to the named field moves focus to its control.
    if (field && field == field_ && control_) control_->setFocus();
}

}  // namespace platform
