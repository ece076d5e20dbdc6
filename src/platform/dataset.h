// TDataSet: a cursor over the records of a table, with states, events,
// fields, bookmarks and a window of buffered records for data-aware controls.
//
// The record window. The dataset keeps BufferCount() record buffers around
// its active record; BufferCount is the largest BufferCount of the data links
// attached through its data sources (a grid asks for its visible rows, an edit
// control for one). The window is filled and moved with the descendant's
// next/prior steps relative to records already in the window, so scrolling by
// one row fetches one record and paging fetches one window, whatever the size
// of the table. Random access (bookmarks, RecNo) refetches the window around
// the new record.
//
// The descendant protocol. A descendant binds the dataset to a storage: it
// owns one cursor (a current record plus before-first/after-last marks) and
// implements the pure virtual operations below. The dataset never asks for
// "record k"; it moves the cursor with InternalFirst/InternalLast/GetRecord
// and reads the cursor's record with GetFieldData. Writes go the other way:
// SetFieldData for every data field, then InternalPost or InternalAddRecord.
// Every failure of a descendant operation is an exception (EDatabaseError);
// the dataset then keeps its state and its record buffers. A descendant
// closes its storage in its own destructor (the base cannot call it then).
#pragma once

#include "platform/db_types.h"
#include "platform/field_defs.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace platform {

class TDataLink;
class TDataSource;

enum TResyncOption : unsigned {
    rmExact = 1,   // the cursor's record must still exist
    rmCenter = 2,  // put the record in the middle of the window
};
using TResyncMode = unsigned;

class TDataSet : public QObject {
    Q_OBJECT

public:
    using TDataSetNotifyEvent = std::function<void(TDataSet& dataSet)>;
    using TDataSetErrorEvent =
        std::function<void(TDataSet& dataSet, EDatabaseError& error, TDataAction& action)>;
    using TFilterRecordEvent = std::function<void(TDataSet& dataSet, bool& accept)>;

    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // The component name (objectName).
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Opening and closing. Open fires BeforeOpen, opens the cursor, creates
    // the fields, fetches the first window, then fires AfterOpen and (when
    // not empty) AfterScroll. Close drops pending changes.
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    // Navigation. Moving posts a modified record first (cancels an unmodified
    // one). Bof is true after First and when Prior found no record, Eof after
    // Last and when Next found none; an empty dataset has both.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);  // answers the number of records moved
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const;
    int RecordCount();
    int RecNo();
    void SetRecNo(int recNo);
    virtual bool IsSequenced() { return true; }  // RecNo is a position
    void Refresh();  // rereads the window around the active record

    // Editing.
    void Edit();    // on an empty dataset: Insert
    void Insert();  // a new record before the active one
    void Append();  // a new record after the last one
    void Post();    // writes; on failure raises and stays in edit/insert
    void Cancel();
    void Delete();  // in insert state: Cancel
    void CheckBrowseMode();  // posts or cancels a pending edit
    void UpdateRecord();     // controls write their pending edits
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return !readOnly_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Bookmarks: 4-byte record numbers, 0 meaning none.
    TBookmark GetBookmark();
    void GotoBookmark(TBookmark bookmark);  // an unknown one moves to the end
    void FreeBookmark(TBookmark) {}
    virtual bool BookmarkValid(TBookmark bookmark) { return bookmark != 0; }
    virtual int CompareBookmarks(TBookmark a, TBookmark b);

    // Searches the records for the values of the key fields (names separated
    // by ';'; several values as a QVariantList). Found: the record becomes
    // the active one. Not found: the dataset stays where it was.
    bool Locate(const QString& keyFields, const QVariant& keyValues,
                TLocateOptions options = 0);

    // Fields: the data fields in table order, then the calculated fields.
    const std::vector<TField*>& Fields() const { return fields_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* FindField(const QString& name) const;     // case-insensitive
    TField* FieldByName(const QString& name) const;   // "Field '%s' not found"
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool value) { autoCalcFields_ = value; }

    // Data-aware controls. Disabling nests; the controls are refreshed once
    // when the last EnableControls runs. Dataset events still fire.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Filtering. The dataset keeps the properties; descendants that filter
    // override the setters and call the base. OnFilterRecord is honoured by
    // descendants that call FilterCursorRecord while Filtered.
    bool Filtered() const { return filtered_; }
    virtual void SetFiltered(bool filtered) { filtered_ = filtered; }
    QString Filter() const { return filter_; }
    virtual void SetFilter(const QString& filter) { filter_ = filter; }

    // A stream over the value of a blob (memo) field of the active record.
    // The default serves values kept in the record buffer as text (UTF-8);
    // writing needs edit or insert state and stores the text when the
    // stream is closed or destroyed.
    virtual std::unique_ptr<QIODevice> CreateBlobStream(TField* field,
                                                        TBlobStreamMode mode);

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;
    TFilterRecordEvent OnFilterRecord;

protected:
    // ---- The descendant protocol -------------------------------------
    // Opens the storage and describes its fields in FieldDefs().
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Puts the cursor before the first record (the next gmNext reads the
    // first) or after the last one (the next gmPrior reads the last).
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    // Moves the cursor (see TGetMode) and answers grOK when it is on a
    // record, grBOF/grEOF when there is none in that direction; the cursor
    // is then before the first or after the last record. gmCurrent on a
    // mark, or on a record no longer visible, answers grBOF/grEOF.
    virtual TGetResult GetRecord(TGetMode mode) = 0;
    // Identity of the cursor's record after grOK.
    virtual TBookmark GetCursorBookmark() = 0;
    virtual int GetCursorRecNo() { return GetCursorBookmark(); }
    // Value of a data field in the cursor's record; null for an empty one.
    virtual QVariant GetFieldData(const TField& field) = 0;
    // Copies one value into the cursor's write buffer; Post calls it for
    // every data field before InternalPost/InternalAddRecord.
    virtual void SetFieldData(const TField& field, const QVariant& value) = 0;
    // Start a blank record in the write buffer. Called when Insert/Append
    // begins a record (buffer: the new record, all values null; the
    // descendant may put the blank values of its data fields in it), and
    // again by Post right before the new record's SetFieldData calls, since
    // the cursor may have moved in between (buffer: a scratch copy).
    virtual void InternalInitRecord(TRecordBuffer& buffer) { (void)buffer; }
    // Writes the new record; afterwards the cursor is on it. append: the
    // record was started by Append.
    virtual void InternalAddRecord(bool append) = 0;
    // Writes the changed record the cursor is on.
    virtual void InternalPost() = 0;
    // Deletes the cursor's record; the cursor stays there or next to it.
    virtual void InternalDelete() = 0;
    virtual void InternalEdit() {}
    virtual void InternalCancel() {}
    // Forgets anything cached about the cursor's record (Refresh).
    virtual void InternalRefresh() {}
    // Puts the cursor on a record; an unknown bookmark means InternalLast.
    virtual void InternalGotoBookmark(TBookmark bookmark) = 0;
    // Puts the cursor on the record with that number; default: bookmark.
    virtual void InternalSetRecNo(int recNo) { InternalGotoBookmark(recNo); }
    virtual int GetRecordCount() = 0;
    // RecNo of the record being read (active, calculated or filtered).
    virtual int GetRecNo();
    // True only when the storage certainly has no visible record; the
    // dataset then skips fetching. False means "fetch and see".
    virtual bool InternalIsEmpty() { return false; }
    // Puts the cursor on the first record matching the key values and
    // answers true, or answers false (the cursor may be anywhere). The
    // default scans the records with the protocol above; all key fields
    // must match.
    virtual bool LocateRecord(const QString& keyFields, const QVariantList& values,
                              TLocateOptions options);
    // The field class for a definition that has no persistent field.
    virtual TField* CreateField(const TFieldDef& def);

    // ---- Services for descendants -----------------------------------
    // Refetches the window around the cursor's record (gmCurrent, else the
    // next, else the prior record; empty when none). Leaves edit or insert
    // state without writing.
    void Resync(TResyncMode mode = 0);
    // The cursor was moved behind the dataset's back.
    void CursorPosChanged() { currentRecord_ = -1; }
    // Puts the cursor back on the active record when it is elsewhere (before
    // an operation of the descendant's own on the current record).
    void UpdateCursorPos();
    // Reads the cursor's record into a scratch buffer and asks
    // OnFilterRecord about it (true when no handler is set).
    bool FilterCursorRecord();
    // The record fields read from now (active, calculated or filtered).
    const TRecordBuffer* ActiveRecordBuffer() const;

    // Event hooks; each fires its event.
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoOnNewRecord() { Fire(OnNewRecord); }
    virtual void DoOnCalcFields() { Fire(OnCalcFields); }

private:
    friend class TField;
    friend class TDataLink;
    friend class TDataSource;

    void Fire(const TDataSetNotifyEvent& event) { if (event) event(*this); }

    // Fields (dataset_fields.cpp).
    void AddField(TField* field);
    void RemoveField(TField* field);
    void CreateFields();
    void DestroyDefaultFields();
    void DropFieldIndex();
    void CalculateFields(TRecordBuffer& buffer);
    QVariant GetFieldValue(const TField& field) const;
    void SetFieldValue(TField& field, const QVariant& value);
    void ReadCursorRecord(TRecordBuffer& buffer);
    void WriteFieldsToCursor();
    TRecordBuffer NewBuffer() const;

    // The record window (dataset_window.cpp).
    void SetBufferCount(int count);
    void UpdateBufferCount();
    void ClearBuffers();
    void ActivateBuffers();
    bool FetchRecord(TRecordBuffer& buffer, TGetMode mode);
    bool GetNextRecord();
    bool GetPriorRecord();
    int GetNextRecords();
    int GetPriorRecords();
    void SetCurrentRecord(int index);
    TRecordBuffer& ActiveBuffer() { return buffers_[activeRecord_]; }

    // State and notifications (dataset.cpp).
    void CheckActive() const;
    void CheckInactive() const;
    void SetState(TDataSetState state);
    void DataEvent(TDataEvent event, intptr_t info = 0);
    void CheckOperation(const std::function<void()>& operation,
                        const TDataSetErrorEvent& onError);
    void CheckCanModify() const;
    void BeginInsertAppend();
    void EndInsertAppend();
    void StartNewRecord(TRecordBuffer& buffer);

    TDataSetState state_ = dsInactive;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool autoCalcFields_ = true;
    bool filtered_ = false;
    QString filter_;
    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    bool layoutChangedWhileDisabled_ = false;

    TFieldDefs fieldDefs_;
    std::vector<TField*> fields_;      // in use while open, in slot order
    std::vector<TField*> persistent_;  // created before Open, owned
    std::vector<TField*> defaults_;    // created by Open, owned
    // FindField's answers while open, by the spelling asked for (null for
    // no such field); dropped whenever fields_ changes.
    mutable QHash<QString, TField*> byName_;
    static constexpr qsizetype kMaxRememberedNames = 4096;
    bool hasCalcFields_ = false;

    // buffers_ has bufferCount_ + 1 entries; the last one is scratch.
    std::vector<TRecordBuffer> buffers_;
    int bufferCount_ = 1;
    int recordCount_ = 0;     // valid buffers in the window
    int activeRecord_ = 0;    // index of the active record in the window
    int currentRecord_ = -1;  // buffer the cursor is on; -1 unknown
    TRecordBuffer* calcBuffer_ = nullptr;    // while dsCalcFields
    TRecordBuffer* filterBuffer_ = nullptr;  // while dsFilter

    std::vector<TDataSource*> dataSources_;
};

}  // namespace platform
