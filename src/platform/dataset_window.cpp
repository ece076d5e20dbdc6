// TDataSet: the record window and navigation.
//
// buffers_[0 .. recordCount_-1] hold consecutive records of the table in
// order; buffers_[activeRecord_] is the active record; buffers_[recordCount_]
// is the scratch buffer a fetch reads into before it joins the window.
// currentRecord_ names the buffer whose record the descendant's cursor is on
// (-1 when unknown); a step to the next record starts from the last buffer,
// a step to the prior record from the first, and SetCurrentRecord moves the
// cursor there by bookmark only when it is elsewhere.
#include "platform/dataset.h"

#include "platform/data_source.h"
#include "platform/data_link.h"

#include <algorithm>

namespace platform {

namespace {

// Runs a function when the scope ends, also by an exception.
template <class F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <class F>
Finally(F) -> Finally<F>;

}  // namespace

void TDataSet::ClearBuffers() {
    recordCount_ = 0;
    activeRecord_ = 0;
    currentRecord_ = -1;
    bof_ = true;
    eof_ = true;
}

void TDataSet::ActivateBuffers() {
    recordCount_ = 1;
    activeRecord_ = 0;
    currentRecord_ = 0;
    bof_ = false;
    eof_ = false;
}

void TDataSet::UpdateBufferCount() {
    int count = 1;
    for (TDataSource* source : dataSources_)
        for (TDataLink* link : source->DataLinks()) count = std::max(count, link->BufferCount());
    SetBufferCount(count);
}

// Shrinking keeps the active record: records go from the front first.
void TDataSet::SetBufferCount(int count) {
    count = std::max(1, count);
    if (count == bufferCount_) return;
    if (!Active()) {
        bufferCount_ = count;
        return;
    }
    if (count < recordCount_) {
        int dropFront = std::max(0, activeRecord_ - (count - 1));
        buffers_.erase(buffers_.begin(), buffers_.begin() + dropFront);
        activeRecord_ -= dropFront;
        recordCount_ -= dropFront;
        currentRecord_ = currentRecord_ >= dropFront ? currentRecord_ - dropFront : -1;
        if (recordCount_ > count) {
            if (currentRecord_ >= count) currentRecord_ = -1;
            recordCount_ = count;
        }
    }
    bufferCount_ = count;
    buffers_.resize(bufferCount_ + 1, NewBuffer());
    if (recordCount_ > 0 && state_ == dsBrowse) {
        GetNextRecords();
        GetPriorRecords();
    }
    DataEvent(deDataSetChange);
}

bool TDataSet::FetchRecord(TRecordBuffer& buffer, TGetMode mode) {
    if (GetRecord(mode) != grOK) return false;
    ReadCursorRecord(buffer);
    return true;
}

void TDataSet::SetCurrentRecord(int index) {
    if (currentRecord_ == index) return;
    const TRecordBuffer& buffer = buffers_[index];
    switch (buffer.Flag) {
    case bfCurrent:
    case bfInserted: InternalGotoBookmark(buffer.Bookmark); break;
    case bfBOF: InternalFirst(); break;
    case bfEOF: InternalLast(); break;
    }
    currentRecord_ = index;
}

void TDataSet::UpdateCursorPos() {
    if (recordCount_ > 0) SetCurrentRecord(activeRecord_);
}

// Fetches the record after the window's last one. A full window drops its
// first record, so every index moves down by one (the active index then
// names the record after the old active one).
bool TDataSet::GetNextRecord() {
    TGetMode mode = gmNext;
    if (recordCount_ > 0) {
        SetCurrentRecord(recordCount_ - 1);
        // A new record stands before the record its bookmark names.
        if (buffers_[recordCount_ - 1].Flag == bfInserted) mode = gmCurrent;
    }
    if (!FetchRecord(buffers_[recordCount_], mode)) {
        CursorPosChanged();
        return false;
    }
    if (recordCount_ == 0) ActivateBuffers();
    else if (recordCount_ < bufferCount_) ++recordCount_;
    else std::rotate(buffers_.begin(), buffers_.begin() + 1, buffers_.begin() + recordCount_ + 1);
    currentRecord_ = recordCount_ - 1;
    return true;
}

// Fetches the record before the window's first one, which becomes buffer 0.
bool TDataSet::GetPriorRecord() {
    if (recordCount_ > 0) SetCurrentRecord(0);
    if (!FetchRecord(buffers_[recordCount_], gmPrior)) {
        CursorPosChanged();
        return false;
    }
    if (recordCount_ == 0) {
        ActivateBuffers();
    } else {
        std::rotate(buffers_.begin(), buffers_.begin() + recordCount_, buffers_.begin() + recordCount_ + 1);
        if (recordCount_ < bufferCount_) {
            ++recordCount_;
            ++activeRecord_;
        }
    }
    currentRecord_ = 0;
    return true;
}

int TDataSet::GetNextRecords() {
    int count = 0;
    while (recordCount_ < bufferCount_ && GetNextRecord()) ++count;
    return count;
}

int TDataSet::GetPriorRecords() {
    int count = 0;
    while (recordCount_ < bufferCount_ && GetPriorRecord()) ++count;
    return count;
}

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    {
        Finally notify{[this] {
            bof_ = true;
            DataEvent(deDataSetChange);
        }};
        ClearBuffers();
        InternalFirst();
        if (!InternalIsEmpty()) {
            GetNextRecord();
            GetNextRecords();
        }
    }
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    {
        Finally notify{[this] {
            eof_ = true;
            DataEvent(deDataSetChange);
        }};
        ClearBuffers();
        InternalLast();
        if (!InternalIsEmpty()) {
            GetPriorRecord();
            GetPriorRecords();
        }
    }
    DoAfterScroll();
}

// Moves within the window where it can and fetches one record per step
// beyond it. The links hear how far the window itself scrolled.
int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    int moved = 0;
    DoBeforeScroll();
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = false;
        eof_ = false;
        int scrolled = 0;
        {
            Finally notify{[&] { DataEvent(deDataSetScroll, scrolled); }};
            for (; distance > 0; --distance, ++moved) {
                if (activeRecord_ < recordCount_ - 1) {
                    ++activeRecord_;
                    continue;
                }
                bool full = recordCount_ >= bufferCount_;
                if (!GetNextRecord()) {
                    eof_ = true;
                    break;
                }
                if (full) --scrolled;
                else ++activeRecord_;
            }
            for (; distance < 0; ++distance, --moved) {
                if (activeRecord_ > 0) {
                    --activeRecord_;
                    continue;
                }
                bool full = recordCount_ >= bufferCount_;
                if (!GetPriorRecord()) {
                    bof_ = true;
                    break;
                }
                if (full) ++scrolled;
                else --activeRecord_;
            }
        }
        DoAfterScroll();
    }
    return moved;
}

// Refetches the window around the cursor's record, keeping the active
// record on the same row (or centring it).
void TDataSet::Resync(TResyncMode mode) {
    if (state_ == dsEdit || state_ == dsInsert) SetState(dsBrowse);
    TRecordBuffer& scratch = buffers_[recordCount_];
    if (mode & rmExact) {
        CursorPosChanged();
        if (!FetchRecord(scratch, gmCurrent)) DatabaseError(QStringLiteral("Record not found"));
    } else if (InternalIsEmpty() || !(FetchRecord(scratch, gmCurrent) || FetchRecord(scratch, gmNext) ||
                                      FetchRecord(scratch, gmPrior))) {
        ClearBuffers();
        DataEvent(deDataSetChange);
        return;
    }
    int above = (mode & rmCenter) ? (bufferCount_ - 1) / 2 : activeRecord_;
    std::swap(buffers_[0], buffers_[recordCount_]);
    ActivateBuffers();
    Finally notify{[this] { DataEvent(deDataSetChange); }};
    while (above > 0 && GetPriorRecord()) --above;
    GetNextRecords();
    GetPriorRecords();
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    UpdateCursorPos();
    InternalRefresh();
    Resync();
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo == RecNo()) return;
    DoBeforeScroll();
    InternalSetRecNo(recNo);
    CursorPosChanged();
    Resync(rmCenter);
    DoAfterScroll();
}

}  // namespace platform
