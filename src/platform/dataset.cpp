// TDataSet: opening and closing, state, notifications, bookmarks, Locate.
#include "platform/dataset.h"

#include "platform/data_source.h"
#include "platform/field.h"

namespace platform {

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

// Descendants close their storage in their own destructors; here only the
// platform side is taken apart (no virtual call reaches the descendant).
TDataSet::~TDataSet() {
    state_ = dsInactive;
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->DetachDataSet();
    fields_.clear();
    // fields_ holds non-owning pointers, so it is cleared first; each owned field is detached from
    // the dataset before it is deleted.
    for (TField* f : defaults_) {
        f->dataSet_ = nullptr;
        delete f;
    }
    for (TField* f : persistent_) {
        f->dataSet_ = nullptr;
        delete f;
    }
}

void TDataSet::SetActive(bool active) {
    if (active) Open();
    else Close();
}

void TDataSet::Open() {
    if (Active()) return;
    DoBeforeOpen();
    try {
        InternalOpen();
        CreateFields();
        // bufferCount_ + 1 buffers: the window plus the scratch buffer at the end.
        buffers_.assign(bufferCount_ + 1, NewBuffer());
        ClearBuffers();
        // Set directly so the fetches below see an open dataset without notifying the controls of
        // a half-built window.
        state_ = dsBrowse;  // quietly: the controls hear of it below
        InternalFirst();
        if (!InternalIsEmpty()) {
            GetNextRecord();
            GetNextRecords();
        }
        // A freshly opened dataset is at its start.
        bof_ = true;
    } catch (...) {
        state_ = dsInactive;
        // A failure while closing is swallowed so the open failure is what propagates.
        try {
            InternalClose();
        } catch (...) {
        }
        DestroyDefaultFields();
        buffers_.clear();
        ClearBuffers();
        throw;
    }
    // Reset first, or SetState would see dsBrowse already set and send no deUpdateState to the
    // controls.
    state_ = dsInactive;
    SetState(dsBrowse);
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
}

void TDataSet::Close() {
    if (!Active()) return;
    DoBeforeClose();
    // Controls go inactive before the storage closes, so none reads from a closed cursor.
    SetState(dsInactive);
    auto cleanup = [this] {
        DestroyDefaultFields();
        buffers_.clear();
        ClearBuffers();
    };
    try {
        InternalClose();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    // AfterClose fires only when InternalClose succeeded; cleanup runs on both paths.
    DoAfterClose();
}

bool TDataSet::IsEmpty() const {
    // recordCount_ counts buffered records, so an open dataset with an empty window counts as
    // empty.
    return !Active() || recordCount_ == 0;
}

int TDataSet::RecordCount() {
    CheckActive();
    return GetRecordCount();
}

int TDataSet::RecNo() {
    return Active() ? GetRecNo() : 0;
}

int TDataSet::GetRecNo() {
    const TRecordBuffer* buffer = ActiveRecordBuffer();
    return buffer ? buffer->RecNo : 0;
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    // Any state change, including Post or Cancel, clears the modified flag.
    modified_ = false;
    DataEvent(deUpdateState);
}

// Field changes update the modified flag and the calculated fields and fire
// OnChange before the controls hear of them. While the controls are
// disabled only the requests for pending edits get through.
void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
    if (event == deFieldChange) {
        TField* field = reinterpret_cast<TField*>(info);
        if (field->FieldKind() == fkData) modified_ = true;
        if (autoCalcFields_ && (state_ == dsEdit || state_ == dsInsert)) CalculateFields(ActiveBuffer());
        if (field->OnChange) field->OnChange(*field);
    }
    // Pending-edit requests pass even while disabled because Post needs the controls' edits; a
    // skipped layout change is remembered so EnableControls sends deLayoutChange instead of
    // deDataSetChange.
    if (disableCount_ > 0 && event != deUpdateRecord && event != deCheckBrowseMode) {
        if (event == deLayoutChange) layoutChangedWhileDisabled_ = true;
        return;
    }
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->DataEvent(event, info);
}

void TDataSet::DisableControls() {
    if (disableCount_++ == 0) {
        disableState_ = state_;
        layoutChangedWhileDisabled_ = false;
    }
}

void TDataSet::EnableControls() {
    // An unbalanced call at zero is ignored; with two DisableControls, only the second
    // EnableControls refreshes.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    // A state change during the disabled period is delivered once, before the refresh.
    if (disableState_ != state_) DataEvent(deUpdateState);
    if (disableState_ != dsInactive && state_ != dsInactive)
        DataEvent(layoutChangedWhileDisabled_ ? deLayoutChange : deDataSetChange);
    layoutChangedWhileDisabled_ = false;
}

void TDataSet::CheckOperation(const std::function<void()>& operation,
                              const TDataSetErrorEvent& onError) {
    for (;;) {
        try {
            // Each attempt puts the cursor back on the active record first.
            UpdateCursorPos();
            operation();
            return;
        } catch (EDatabaseError& error) {
            // A failed operation may have moved the cursor, so its position is marked unknown.
            CursorPosChanged();
            // Without a handler the action stays daFail and the error is rethrown; an action other
            // than daFail or daAbort runs the operation again.
            TDataAction action = daFail;
            if (onError) onError(*this, error, action);
            if (action == daFail) throw;
            if (action == daAbort) throw EAbort();
        } catch (...) {
            CursorPosChanged();
            throw;
        }
    }
}

TBookmark TDataSet::GetBookmark() {
    // 0 when there is no record or the active one is a new, unstored record.
    if (!Active() || recordCount_ == 0 || state_ == dsInsert) return 0;
    return ActiveBuffer().Bookmark;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    if (bookmark == 0) return;
    // A pending edit is posted or cancelled before moving.
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(bookmark);
    CursorPosChanged();
    Resync(rmCenter);
    DoAfterScroll();
}

int TDataSet::CompareBookmarks(TBookmark a, TBookmark b) {
    if (a == b) return 0;
    // Bookmark 0 sorts before every real one: (0, 5) answers -1.
    if (a == 0) return -1;
    if (b == 0) return 1;
    return a < b ? -1 : 1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues,
                      TLocateOptions options) {
    CheckBrowseMode();
    // A single key value is wrapped, so Locate("ID", 7) searches {7}.
    QVariantList values = keyValues.typeId() == QMetaType::QVariantList
                              ? keyValues.toList()
                              : QVariantList{keyValues};
    DoBeforeScroll();
    bool found = LocateRecord(keyFields, values, options);
    // LocateRecord may leave the cursor anywhere, so its position is marked unknown even when
    // nothing was found.
    CursorPosChanged();
    if (found) {
        Resync(rmExact | rmCenter);
        DoAfterScroll();
    }
    return found;
}

}  // namespace platform
