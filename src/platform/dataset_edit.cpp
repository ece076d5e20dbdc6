// TDataSet: the edit cycle (Edit, Insert, Append, Post, Cancel, Delete).
//
// Event order:
//   Edit    BeforeEdit, AfterEdit
//   Insert  BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll
//   Post    BeforePost, AfterPost
//   Cancel  (BeforeScroll), BeforeCancel, AfterCancel, (AfterScroll)
//           the scroll events when a new record is dropped
//   Delete  BeforeDelete, BeforeScroll, AfterDelete, AfterScroll
// A failing descendant write raises out of Post/Delete after the matching
// error event (OnPostError, OnDeleteError) had its say; the dataset keeps its
// state and the record buffer keeps the values the user entered.
#include "platform/dataset.h"

#include "platform/dataset_changes.h"
#include "platform/field.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

// The values each dataset's Edit read, while the edit lasts.
std::unordered_map<const TDataSet*, std::vector<QVariant>>& EditOriginals() {
    static std::unordered_map<const TDataSet*, std::vector<QVariant>> originals;
    return originals;
}

}  // namespace

std::vector<TField*> ChangedSinceEdit(const TDataSet& ds) {
    std::vector<TField*> out;
    const auto it = EditOriginals().find(&ds);
    const bool editing = ds.State() == dsEdit && it != EditOriginals().end();
    for (TField* field : ds.Fields()) {
        if (field->FieldKind() != fkData) continue;
        if (editing) {
            const auto i = static_cast<size_t>(field->Index());
            const QVariant now = field->Value();
            if (i < it->second.size() && it->second[i] == now && it->second[i].isNull() == now.isNull()) continue;
        }
        out.push_back(field);
    }
    return out;
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (modified_) Post();
    else Cancel();
}

void TDataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    DataEvent(deUpdateRecord);
}

// The record is read again when the edit begins, so that the values changed
// and written back are the stored ones, not what was fetched earlier.
void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckActive();
    if (recordCount_ == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeEdit);
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    if (GetRecord(gmCurrent) == grOK) ReadCursorRecord(ActiveBuffer());
    else CursorPosChanged();
    EditOriginals()[this] = ActiveBuffer().Values;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Fire(AfterEdit);
}

void TDataSet::BeginInsertAppend() {
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert);
    DoBeforeScroll();
}

// The new record's buffer is cleared, the descendant starts a blank record,
// OnNewRecord fills defaults (which do not count as modifications).
void TDataSet::StartNewRecord(TRecordBuffer& buffer) {
    buffer.Values.assign(fields_.size(), QVariant());
    buffer.RecNo = 0;
    InternalInitRecord(buffer);
    SetState(dsInsert);
    try {
        DoOnNewRecord();
        CalculateFields(ActiveBuffer());
    } catch (...) {
        UpdateCursorPos();
        SetState(dsBrowse);
        Resync();
        throw;
    }
    modified_ = false;
    DataEvent(deDataSetChange);
}

void TDataSet::EndInsertAppend() {
    Fire(AfterInsert);
    DoAfterScroll();
}

void TDataSet::Insert() {
    CheckActive();
    BeginInsertAppend();
    TBookmark oldCurrent = recordCount_ > 0 ? ActiveBuffer().Bookmark : 0;
    // Open a slot at the active row; a full window loses its last record.
    std::rotate(buffers_.begin() + activeRecord_, buffers_.begin() + recordCount_,
                buffers_.begin() + recordCount_ + 1);
    if (recordCount_ < bufferCount_) ++recordCount_;
    CursorPosChanged();
    TRecordBuffer& buffer = ActiveBuffer();
    buffer.Bookmark = oldCurrent;
    buffer.Flag = oldCurrent ? bfInserted : bfBOF;
    StartNewRecord(buffer);
    EndInsertAppend();
}

void TDataSet::Append() {
    CheckActive();
    BeginInsertAppend();
    ClearBuffers();
    TRecordBuffer& fresh = buffers_[0];
    fresh.Values.assign(fields_.size(), QVariant());
    fresh.Bookmark = 0;
    fresh.Flag = bfEOF;
    recordCount_ = 1;
    bof_ = false;
    GetPriorRecords();  // the last records of the table above the new one
    StartNewRecord(ActiveBuffer());
    EndInsertAppend();
}

// A new record is written on a blank record of the descendant: the cursor
// may have moved since Insert/Append, so the record is started again.
void TDataSet::Post() {
    CheckActive();
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    Fire(BeforePost);
    bool inserting = state_ == dsInsert;
    CheckOperation(
        [this, inserting] {
            if (inserting) {
                TRecordBuffer blank = NewBuffer();
                InternalInitRecord(blank);
            }
            WriteFieldsToCursor();
            if (inserting) InternalAddRecord(ActiveBuffer().Flag == bfEOF);
            else InternalPost();
        },
        OnPostError);
    EditOriginals().erase(this);
    SetState(dsBrowse);
    Resync();
    Fire(AfterPost);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    DataEvent(deCheckBrowseMode);
    bool inserting = state_ == dsInsert;
    if (inserting) DoBeforeScroll();
    Fire(BeforeCancel);
    UpdateCursorPos();
    InternalCancel();
    EditOriginals().erase(this);
    SetState(dsBrowse);
    Resync();
    Fire(AfterCancel);
    if (inserting) DoAfterScroll();
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (recordCount_ == 0) DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    DataEvent(deCheckBrowseMode);
    Fire(BeforeDelete);
    DoBeforeScroll();
    CheckOperation([this] { InternalDelete(); }, OnDeleteError);
    SetState(dsBrowse);
    Resync();
    Fire(AfterDelete);
    DoAfterScroll();
}

}  // namespace platform
