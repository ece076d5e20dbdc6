// The table dataset component as the windows use it.
//
// TTzCDataSet adds the published file name, the deleted-record setting and
// the engine-specific methods (SetFilterTo, Find, SetOrderTo, Pack, ...);
// TTzFileDataSet opens the file (creating a missing table from DbfFields and
// building or opening its production index from IndexList) and writes only
// through the locking write operations. TTzDbf is the component itself.
//
// A refused lock makes the write visible as failed: the message
// "Lock failed [Post]" (Insert, Delete, Restore) is shown and the operation
// raises platform::EAbort, so Post leaves the dataset in edit or insert state
// with the user's values and nothing is reported as done.
#pragma once

#include <functional>

#include "dataset/tz_dataset.h"

namespace dataset {

enum TCreateIndexType { ciNotFound, ciAlways, ciVerifyHeader, ciNever };

class TTzCDataSet : public TTzDataSet {
    Q_OBJECT

public:
    explicit TTzCDataSet(QObject* owner = nullptr) : TTzDataSet(owner) {}
    ~TTzCDataSet() override;

    QString DbfFileName() const { return dbfFileName_; }
    // Trimmed; ".dbf" added when the name has no extension and does not end
    // in "."; an open dataset reopens on the new file.
    void SetDbfFileName(const QString& name);
    bool HideDeletedRecs = false;
    bool ShowProgress = true;
    TDataSetNotifyEvent BeforeRestore, AfterRestore;

    // Engine-specific methods; each works on the dataset's workarea.
    void SetFilterTo(const QString& expression);
    void SetWhileTo(const QString& expression);
    bool Find(const QString& key);
    bool FindExact(const QString& key);
    void SetOrderTo(int order);
    void Go(int recNo);
    bool Pack();
    void Zap();
    void Reindex();
    void AppendBlank();
    bool LocateRec(const QString& fieldSpec, const QString& value);
    bool ALock();
    bool RLock();
    void UnLock();
    // Called after every scroll and record change, and once at once; an
    // empty handler removes it; closing removes it.
    void SetRecordChangeHandler(std::function<void()> handler);
    void GoFirst() { First(); }
    int DbfRecordCount() { return RecordCount(); }

protected:
    // Refetches the platform's record window around the engine's record.
    void Resynchronise();
    void DoBeforeClose() override;
    void DoAfterScroll() override;
    void NotifyRecordChange();
    // Raises "Dataset error: ..." when the engine's last operation failed.
    void CheckEngine();
    bool SeekKey(const QString& key, bool exact, const char* tag);

    std::function<void()> recordChange_;

private:
    QString dbfFileName_;
};

class TTzFileDataSet : public TTzCDataSet {
    Q_OBJECT

public:
    using TMakeIndexEvent = std::function<void(const QString& indexFile, bool& mayBuild)>;
    using TAfterMakeIndexEvent = std::function<void(const QString& indexFile)>;
    using TLockFailedEvent = std::function<void(QObject* sender, bool& retry)>;

    explicit TTzFileDataSet(QObject* owner = nullptr) : TTzCDataSet(owner) {}
    ~TTzFileDataSet() override;

    QStringList IndexList;  // "NAME,F,F,key" then the FOR line, per tag
    TCreateIndexType CreateIndex = ciNotFound;
    bool CreateIfNotFound = true;
    bool AutoFixRecCount = false;
    bool Exclusive() const { return exclusive_; }
    // Changing it on an open dataset closes and reopens it.
    void SetExclusive(bool exclusive);

    TMakeIndexEvent OnBeforeMakeIndex;
    TAfterMakeIndexEvent OnAfterMakeIndex;
    TLockFailedEvent OnALockFailedOnInsert, OnRLockFailedOnPost, OnRLockFailedOnDelete, OnRLockFailedOnRestore;

    // Recalls the deleted record the dataset is on (with its lock).
    void Restore();

protected:
    int TziOpen() override;
    int TziClose() override;
    int TziAppendRecord() override;
    int TziPostRecord() override;
    int TziDeleteRecord() override;

private:
    enum class Write { Insert, Post, Delete, Restore };
    // Lock, write, re-establish the conditions, unlock.
    int LockedWrite(Write kind);
    bool CreateFromDbfFields(const QString& file);
    void OpenIndex();
    void BuildIndex(const QString& indexFile);

    bool exclusive_ = false;
};

class TTzDbf : public TTzFileDataSet {
    Q_OBJECT

public:
    explicit TTzDbf(QObject* owner = nullptr) : TTzFileDataSet(owner) {}
    ~TTzDbf() override;
};

}  // namespace dataset
