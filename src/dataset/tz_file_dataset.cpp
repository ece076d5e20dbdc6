// Opening and closing the table file, and the locking write operations.
#include "dataset/tz_dbf.h"

#include <algorithm>
#include <vector>

#include "engine/latin2.h"
#include "platform/dataset_changes.h"
#include "platform/dialogs.h"
#include "platform/field.h"

namespace dataset {

namespace {

// Post of an edited record writes only what the user changed: the values
// of the fields changed since Edit (already put into the engine's record
// buffer) are kept aside, the record is read again from the file under the
// record lock that is held, the kept values are put back onto it and it is
// written. Values another workstation stored in the meantime (a posting's
// stock and values) stay as stored.
bool WriteChangesOntoStored(const TTzDataSet& ds, engine::Engine& e) {
    const TDbfFieldProps& props = ds.FieldProps();
    std::vector<std::pair<uint8_t*, std::vector<uint8_t>>> kept;
    for (platform::TField* f : platform::ChangedSinceEdit(ds)) {
        const int n = f->FieldNo();
        if (n < 1 || n > props.Count()) continue;
        uint8_t* at = props.ValueAddress(n);
        kept.emplace_back(at, std::vector<uint8_t>(at, at + engine::valueWidth(props.Field(n))));
    }
    if (!e.GetDbfRecord(e.RecNo())) return false;
    e.Scatter();
    for (const auto& [at, bytes] : kept) std::copy(bytes.begin(), bytes.end(), at);
    return e.Replace();
}

}  // namespace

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
    const TLockFailedEvent* events[] = {&OnALockFailedOnInsert, &OnRLockFailedOnPost, &OnRLockFailedOnDelete,
                                        &OnRLockFailedOnRestore};
    for (;;) {
        bool locked = kind == Write::Insert ? e.ALock() : e.RLock();
        if (locked) {
            switch (kind) {
                case Write::Insert: e.Append(); break;
                case Write::Post:
                    if (!WriteChangesOntoStored(*this, e)) {
                        const int rc = EngineResult() ? EngineResult() : engine::err::InvalidOperation;
                        e.Unlock();
                        return rc;
                    }
                    break;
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
