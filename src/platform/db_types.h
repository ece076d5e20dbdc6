// Shared types of the dataset framework: states, field types, the record
// buffer the dataset keeps for each fetched record, and the exceptions.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

class TDataSet;
class TField;

enum TDataSetState {
    dsInactive,    // closed
    dsBrowse,      // open, no pending change
    dsEdit,        // the active record is being changed
    dsInsert,      // a new record is being entered
    dsCalcFields,  // OnCalcFields is filling the calculated fields of a record
    dsFilter,      // OnFilterRecord is looking at a candidate record
};

enum TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftDate,
    ftBoolean,
    ftMemo,
    ftLargeint,
};

enum TFieldKind {
    fkData,        // stored in the table
    fkCalculated,  // filled by OnCalcFields for every fetched record
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A bookmark is the 4-byte number of a record; 0 is "no bookmark".
using TBookmark = std::int32_t;

// Where a record buffer stands relative to the records of the table.
enum TBookmarkFlag {
    bfCurrent,   // a fetched record
    bfBOF,       // a new record before the first one (empty table)
    bfEOF,       // a new record appended after the last one
    bfInserted,  // a new record inserted before the record of its bookmark
};

// One record as the dataset holds it. Values has one slot per field, indexed
// by TField::Index(); a null QVariant is an empty value. The values are
// copies, so they stay valid while the descendant's cursor moves on.
struct TRecordBuffer {
    std::vector<QVariant> Values;
    TBookmark Bookmark = 0;  // the record's bookmark (its record number)
    int RecNo = 0;           // the record's number as RecNo reports it
    TBookmarkFlag Flag = bfCurrent;
};

// The descendant's cursor movements.
enum TGetMode {
    gmCurrent,  // reread the record the cursor is on
    gmNext,     // step to the next record (from before-first: the first)
    gmPrior,    // step to the previous record (from after-last: the last)
};

// Answer of a cursor movement; failures other than the ends are exceptions.
enum TGetResult {
    grOK,   // the cursor is on a record
    grBOF,  // there is no record before: the cursor is before the first
    grEOF,  // there is no record after: the cursor is after the last
};

// Notifications from a dataset to its data sources and their links.
enum TDataEvent {
    deFieldChange,      // info: the field whose value changed
    deRecordChange,     // the active record's values changed as a whole
    deDataSetChange,    // the record window was refetched
    deDataSetScroll,    // the window moved; info: the distance in rows
    deLayoutChange,     // fields or their display properties changed
    deUpdateRecord,     // links write their pending edits into the fields
    deUpdateState,      // the dataset state changed
    deCheckBrowseMode,  // the dataset is about to leave edit or insert state
    deFocusControl,     // info: the field whose control should take focus
};

// Options of Locate.
enum TLocateOption : unsigned {
    loCaseInsensitive = 1,
    loPartialKey = 2,
};
using TLocateOptions = unsigned;

// What an OnPostError/OnDeleteError/OnEditError handler decides.
enum TDataAction {
    daFail,   // raise the error (the default)
    daAbort,  // end the operation silently (EAbort)
    daRetry,  // try the operation again
};

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

// Every error of the dataset framework.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// The silent exception: ends an operation without a message.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// Raises EDatabaseError with the message.
[[noreturn]] void DatabaseError(const QString& message);

}  // namespace platform
