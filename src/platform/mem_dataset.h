// TMemDataSet: a dataset over rows held in memory, for small local lists and
// for tests. It implements the same cursor protocol a file-backed dataset
// does (before-first/after-last marks, one-step moves, bookmarks as record
// ids), so it exercises the record window the same way.
//
// Declare the fields with FieldDefs().Add() before Open. Bookmarks are row
// ids (1, 2, ... in the order rows were added); RecNo is the 1-based row
// position. Delete removes the row. With Filtered on, rows that
// OnFilterRecord refuses are skipped.
#pragma once

#include "platform/dataset.h"

#include <unordered_map>
#include <vector>

namespace platform {

class TMemDataSet : public TDataSet {
    Q_OBJECT

public:
    explicit TMemDataSet(QObject* owner = nullptr);

    // Adds a row at the end without the edit cycle (values in FieldDefs
    // order, missing ones null). Works open or closed; an open dataset is
    // not refetched (call Refresh or First).
    void AppendRow(const QVariantList& values);
    void EmptyTable();  // removes every row; an open dataset moves to First
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // Cursor moves (GetRecord calls) since the last reset: what a fetch
    // from a file would cost.
    int FetchCount() const { return fetchCount_; }
    void ResetFetchCount() { fetchCount_ = 0; }

    bool IsSequenced() override { return !Filtered(); }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalFirst() override { pos_ = -1; }
    void InternalLast() override { pos_ = RowCount(); }
    TGetResult GetRecord(TGetMode mode) override;
    TBookmark GetCursorBookmark() override;
    int GetCursorRecNo() override { return pos_ + 1; }
    QVariant GetFieldData(const TField& field) override;
    void SetFieldData(const TField& field, const QVariant& value) override;
    void InternalInitRecord(TRecordBuffer& buffer) override;
    void InternalAddRecord(bool append) override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalGotoBookmark(TBookmark bookmark) override;
    void InternalSetRecNo(int recNo) override;
    int GetRecordCount() override { return RowCount(); }
    bool InternalIsEmpty() override { return rows_.empty(); }

private:
    struct Row {
        TBookmark id = 0;
        std::vector<QVariant> values;
    };

    bool OnRow() const { return pos_ >= 0 && pos_ < RowCount(); }
    bool StepVisible(int step);
    int IndexOfId(TBookmark id);
    void InvalidateIndex() { indexValid_ = false; }

    std::vector<Row> rows_;
    int pos_ = -1;  // -1 before the first row, RowCount() after the last
    std::vector<QVariant> writeBuffer_;
    TBookmark nextId_ = 1;
    std::unordered_map<TBookmark, int> indexOfId_;
    bool indexValid_ = false;
    int fetchCount_ = 0;
};

}  // namespace platform
