// Opening and closing the table file, and the locking write operations.
#include "dataset/tz_dbf.h"
#include "engine/unfit_number.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"

namespace dataset {

TTzFileDataSet::~TTzFileDataSet() { Close(); }
TTzDbf::~TTzDbf() { Close(); }

void TTzFileDataSet::SetExclusive(bool exclusive) {
    if (exclusive == exclusive_) return;
    bool wasActive = Active();
    if (wasActive) Close();
    exclusive_ = exclusive;
    if (wasActive) Open();
}

int TTzFileDataSet::TziOpen() {
    if (DbfFileName().isEmpty()) return kTziNoFileName;
    engine::Engine& e = E();
    e.clearError();
    if (WorkArea() != 0) e.Select(WorkArea());
    else if (!e.Select(0)) return EngineResult();
    const std::string file = FilePath(DbfFileName());
    if (CreateIfNotFound && !engine::FileExist(file) && !CreateFromDbfFields(DbfFileName()))
        platform::ShowMessage(QStringLiteral("Could not create \"%1\"").arg(DbfFileName()));
    std::string command = file;
    if (exclusive_) command += " EXCLUSIVE";
    if (!Name().trimmed().isEmpty()) command += " ALIAS " + Name().trimmed().toStdString();
    e.setNextOpenReadOnly(ReadOnly());
    e.setNextOpenAutoFixRecCount(AutoFixRecCount);
    int area = e.currentArea();
    if (!e.USE(command)) return EngineResult() ? EngineResult() : engine::err::NotDbase;
    SetWorkArea(area);
    OpenIndex();
    if (EngineResult()) return EngineResult();
    e.SetIgnoreDel(HideDeletedRecs);
    BuildFieldDefs();
    return TziSetToBegin();
}

int TTzFileDataSet::TziClose() {
    recordChange_ = nullptr;
    if (WorkArea() != 0) {
        E().Select(WorkArea());
        E().USE("");
    }
    SetWorkArea(0);
    ClearMarks();
    return kTziOk;
}

int TTzFileDataSet::TziAppendRecord() { return LockedWrite(Write::Insert); }
int TTzFileDataSet::TziPostRecord() { return LockedWrite(Write::Post); }
int TTzFileDataSet::TziDeleteRecord() { return LockedWrite(Write::Delete); }

void TTzFileDataSet::Restore() {
    UpdateCursorPos();
    Check(LockedWrite(Write::Restore));
    Resynchronise();
}

int TTzFileDataSet::LockedWrite(Write kind) {
    static const char* tags[] = {"s_AppendWithLock", "s_ReplaceWithLock", "s_DeleteWithLock", "s_RestoreWithLock"};
    static const char* names[] = {"Insert", "Post", "Delete", "Restore"};
    const int k = static_cast<int>(kind);
    if (ReadOnly()) return kTziOk;
    if (!SelectArea(tags[k])) return EngineResult();
    engine::Engine& e = E();
    // A number too wide for its field is refused before the lock: nothing
    // is written and the record stays in edit with the user's values.
    if ((kind == Write::Insert || kind == Write::Post) && engine::refuseUnfitNumbers()) {
        const std::string uzenet = engine::unfitNumberCheck(e.values(), e.cur().fields, e.cur().fileName);
        if (!uzenet.empty()) platform::DatabaseError(QString::fromStdString(uzenet));
    }
    const TLockFailedEvent* events[] = {&OnALockFailedOnInsert, &OnRLockFailedOnPost, &OnRLockFailedOnDelete,
                                        &OnRLockFailedOnRestore};
    for (;;) {
        bool locked = kind == Write::Insert ? e.ALock() : e.RLock();
        if (locked) {
            switch (kind) {
                case Write::Insert: e.Append(); break;
                case Write::Post: e.Replace(); break;
                case Write::Delete: e.DeleteRec(); break;
                case Write::Restore: e.RecallRec(); break;
            }
            int rc = EngineResult();
            if (rc != 0) {
                e.Unlock();
                return rc;
            }
            // Moving off a record that left the filter releases the locks
            // too; the unlock that follows is then a no-op.
            if (kind != Write::Restore) e.ReestablishConditions();
            if (!e.Unlock()) return EngineResult();
            e.clearError();
            NotifyRecordChange();
            return kTziOk;
        }
        const TLockFailedEvent& event = *events[k];
        if (event) {
            bool retry = false;
            event(this, retry);
            if (retry) continue;
        } else {
            platform::ShowMessage(QStringLiteral("Lock failed [%1]").arg(QLatin1String(names[k])));
        }
        // Nothing was written: the caller learns it from a silent abort.
        throw platform::EAbort();
    }
}

}  // namespace dataset
