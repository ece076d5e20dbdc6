/*
 * Keeps rows in a vector and a cursor pos_ that runs from -1 (before the first row) to RowCount()
 * (after the last), and answers the dataset base's cursor calls from it. Edits go through
 * writeBuffer_: InternalInitRecord clears it, SetFieldData fills it, and InternalAddRecord or
 * InternalPost copies it into a row. Bookmarks are row ids, looked up through an id-to-position
 * map that is rebuilt lazily after any insert or delete that shifts positions.
 */
#include "platform/mem_dataset.h"

#include "platform/field.h"

namespace platform {

TMemDataSet::TMemDataSet(QObject* owner) : TDataSet(owner) {}

void TMemDataSet::AppendRow(const QVariantList& values) {
    Row row;
    row.id = nextId_++;
    row.values = std::vector<QVariant>(values.begin(), values.end());
    // Pads or cuts the values to the declared field count, so a short list leaves the trailing
    // fields null and surplus values are dropped.
    row.values.resize(FieldDefs().Count());
    rows_.push_back(std::move(row));
    // Adding at the end shifts no positions, so a valid map needs only the new entry; an invalid
    // one is rebuilt whole by IndexOfId later.
    if (indexValid_) indexOfId_[rows_.back().id] = RowCount() - 1;
}

void TMemDataSet::EmptyTable() {
    rows_.clear();
    InvalidateIndex();
    pos_ = -1;
    if (Active()) First();
}

void TMemDataSet::InternalOpen() {
    pos_ = -1;
    writeBuffer_.assign(FieldDefs().Count(), QVariant());
    // Rows added while closed, or under another field count, are brought to the current count so
    // GetFieldData can index any field.
    for (Row& row : rows_) row.values.resize(FieldDefs().Count());
}

void TMemDataSet::InternalClose() { pos_ = -1; }

// One step at a time, skipping rows the filter refuses; the cursor stops on
// the before-first or after-last mark at the ends.
bool TMemDataSet::StepVisible(int step) {
    for (;;) {
        pos_ += step;
        if (pos_ < 0) {
            pos_ = -1;
            return false;
        }
        if (pos_ >= RowCount()) {
            pos_ = RowCount();
            return false;
        }
        // A refused row keeps the loop going; from pos_ 2 with row 3 refused and row 4 accepted,
        // step 1 ends on pos_ 4.
        if (!Filtered() || FilterCursorRecord()) return true;
    }
}

TGetResult TMemDataSet::GetRecord(TGetMode mode) {
    // Counted for every mode, gmCurrent included.
    ++fetchCount_;
    switch (mode) {
    case gmCurrent:
        if (!OnRow()) return pos_ < 0 ? grBOF : grEOF;
        // A current row the filter refuses is reported as the end, not as a row.
        return (!Filtered() || FilterCursorRecord()) ? grOK : grEOF;
    case gmNext: return StepVisible(1) ? grOK : grEOF;
    case gmPrior: return StepVisible(-1) ? grOK : grBOF;
    }
    return grEOF;
}

TBookmark TMemDataSet::GetCursorBookmark() {
    // Ids start at 1, so the 0 returned on a mark matches no row.
    return OnRow() ? rows_[pos_].id : 0;
}

QVariant TMemDataSet::GetFieldData(const TField& field) {
    // FieldNo is 1-based; a field numbered below 1 reads as null.
    if (!OnRow() || field.FieldNo() < 1) return {};
    return rows_[pos_].values[field.FieldNo() - 1];
}

void TMemDataSet::SetFieldData(const TField& field, const QVariant& value) {
    // Only the edit buffer changes here; the row itself changes at InternalPost or
    // InternalAddRecord.
    if (field.FieldNo() >= 1) writeBuffer_[field.FieldNo() - 1] = value;
}

void TMemDataSet::InternalInitRecord(TRecordBuffer&) {
    writeBuffer_.assign(FieldDefs().Count(), QVariant());
}

// Insert puts the row before the cursor's row; Append (or a cursor on a
// mark) puts it at the end.
void TMemDataSet::InternalAddRecord(bool append) {
    Row row{nextId_++, writeBuffer_};
    if (append || !OnRow()) {
        rows_.push_back(std::move(row));
        pos_ = RowCount() - 1;
        if (indexValid_) indexOfId_[rows_.back().id] = pos_;
    } else {
        // pos_ keeps its index, which now holds the new row, while the later rows shift one place,
        // so the id map must be rebuilt.
        rows_.insert(rows_.begin() + pos_, std::move(row));
        InvalidateIndex();
    }
}

void TMemDataSet::InternalPost() {
    if (!OnRow()) DatabaseError(QStringLiteral("Record not found"));
    rows_[pos_].values = writeBuffer_;
}

void TMemDataSet::InternalDelete() {
    if (!OnRow()) DatabaseError(QStringLiteral("Record not found"));
    // pos_ is left as it is, so it now points at the following row, or at RowCount() when the last
    // row was deleted.
    rows_.erase(rows_.begin() + pos_);
    InvalidateIndex();
}

void TMemDataSet::InternalGotoBookmark(TBookmark bookmark) {
    int index = IndexOfId(bookmark);
    // An unknown bookmark puts the cursor after the last row.
    pos_ = index >= 0 ? index : RowCount();
}

void TMemDataSet::InternalSetRecNo(int recNo) {
    // recNo 3 on five rows gives pos_ 2; 0 or 6 puts the cursor after the last row.
    pos_ = (recNo >= 1 && recNo <= RowCount()) ? recNo - 1 : RowCount();
}

int TMemDataSet::IndexOfId(TBookmark id) {
    if (!indexValid_) {
        indexOfId_.clear();
        for (int i = 0; i < RowCount(); ++i) indexOfId_[rows_[i].id] = i;
        indexValid_ = true;
    }
    auto it = indexOfId_.find(id);
    return it == indexOfId_.end() ? -1 : it->second;
}

}  // namespace platform
