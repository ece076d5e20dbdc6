// The file name, the record-change handler and the engine-specific methods.
#include "dataset/tz_dbf.h"
#include "engine/latin2.h"

namespace dataset {
namespace {
// Expressions and keys go to the engine as Latin-2 bytes.
std::string toLatin2(const QString& s) { return engine::utf8ToLatin2(s.toUtf8().toStdString()); }
}  // namespace

TTzCDataSet::~TTzCDataSet() = default;

void TTzCDataSet::SetDbfFileName(const QString& name) {
    // A table that was open is closed for the change and opened again on the new name.
    bool wasActive = Active();
    if (wasActive) Close();
    QString n = name.trimmed();
    // A name without an extension after its last slash gets ".dbf". For example, "data/varosok"
    // becomes "data/varosok.dbf", while "varosok.ntx" and "varosok." stay as given. A dot in a
    // directory name does not count.
    if (!n.isEmpty() && !n.endsWith(QLatin1Char('.'))) {
        int slash = n.lastIndexOf(QLatin1Char('/'));
        if (n.indexOf(QLatin1Char('.'), slash + 1) < 0) n += QStringLiteral(".dbf");
    }
    dbfFileName_ = n;
    if (wasActive) Open();
}

void TTzCDataSet::CheckEngine() {
    // Any pending engine error becomes a database error carrying the engine's combined message.
    if (E().errorCode() != 0)
        platform::DatabaseError(QStringLiteral("Dataset error: ") + QString::fromLatin1(E().takeCombinedError().c_str()));
}

void TTzCDataSet::Resynchronise() {
    if (E().errorCode() != 0) return;
    engine::Workarea& wa = E().area(WorkArea());
    // An empty table, or one that is before the first and past the last record at once, marks the
    // dataset at both ends. Otherwise the marks are cleared before the window is rebuilt around
    // the engine's record.
    if (E().RecCount() == 0 || (wa.bof && wa.eof)) {
        beforeFirst_ = afterLast_ = true;
    } else {
        ClearMarks();
    }
    Resync(platform::rmCenter);
    // Calling this after the rebuild also runs the record-change handler.
    DoAfterScroll();
}

void TTzCDataSet::DoBeforeClose() {
    // The handler is dropped on close, so it must be set again after reopening.
    recordChange_ = nullptr;
    TTzDataSet::DoBeforeClose();
}

void TTzCDataSet::DoAfterScroll() {
    TTzDataSet::DoAfterScroll();
    NotifyRecordChange();
}

void TTzCDataSet::NotifyRecordChange() {
    if (recordChange_) recordChange_();
}

void TTzCDataSet::SetRecordChangeHandler(std::function<void()> handler) {
    recordChange_ = std::move(handler);
    // The new handler runs once at once for the current record.
    NotifyRecordChange();
}

void TTzCDataSet::SetFilterTo(const QString& expression) {
    // The engine's cursor is moved to the dataset's current record first, because the filter is
    // judged from there.
    UpdateCursorPos();
    if (!SelectArea("SetFilterTo")) return CheckEngine();
    uint32_t before = E().RecNo();
    E().Set_Filter_To(toLatin2(expression));
    CheckEngine();
    platform::TDataSet::SetFilter(expression.trimmed());
    platform::TDataSet::SetFiltered(!expression.trimmed().isEmpty());
    engine::Workarea& wa = E().area(WorkArea());
    // If the filter keeps the same record visible, the dataset stays on it; otherwise it moves to
    // the last visible record.
    if (E().RecNo() == before && !wa.eof && E().isVisible()) Resynchronise();
    else Last();
}

void TTzCDataSet::SetWhileTo(const QString& expression) {
    // The scope is judged at the current record: the record window may have
    // left the engine's cursor elsewhere.
    UpdateCursorPos();
    if (!SelectArea("SetWhileTo")) return CheckEngine();
    E().Set_While_To(toLatin2(expression));
    CheckEngine();
    // A record outside the scope is never shown: the dataset goes to the end.
    if (E().area(WorkArea()).eof || !E().isInScope()) TziSetToEnd();
    CheckEngine();
    Resynchronise();
}

bool TTzCDataSet::SeekKey(const QString& key, bool exact, const char* tag) {
    if (!SelectArea(tag)) {
        CheckEngine();
        return false;
    }
    // Only the first 100 characters of the key are searched for.
    std::string k = toLatin2(key.left(100));
    bool found = exact ? E().FindExact(k) : E().Find(k);
    CheckEngine();
    // A failed search leaves the dataset on the last record, not on the engine's position.
    if (found) Resynchronise();
    else Last();
    return found;
}

bool TTzCDataSet::Find(const QString& key) { return SeekKey(key, false, "Find"); }
bool TTzCDataSet::FindExact(const QString& key) { return SeekKey(key, true, "FindExact"); }

void TTzCDataSet::SetOrderTo(int order) {
    UpdateCursorPos();
    if (!SelectArea("SetOrderTo")) return CheckEngine();
    E().Set_Order_To(order);
    CheckEngine();
    Resynchronise();
}

void TTzCDataSet::Go(int recNo) {
    if (!SelectArea("Go")) return CheckEngine();
    E().Go(static_cast<uint32_t>(recNo));
    CheckEngine();
    Resynchronise();
}

bool TTzCDataSet::Pack() {
    if (!SelectArea("Pack")) {
        CheckEngine();
        return false;
    }
    bool ok = E().Pack();
    CheckEngine();
    Resynchronise();
    return ok;
}

void TTzCDataSet::Zap() {
    // The dataset is moved to its first record before the engine empties the table.
    First();
    if (!SelectArea("Zap")) return CheckEngine();
    E().Zap();
    CheckEngine();
    Resynchronise();
}

void TTzCDataSet::Reindex() {
    if (!SelectArea("Reindex")) return CheckEngine();
    E().Reindex();
    CheckEngine();
    Resynchronise();
}

void TTzCDataSet::AppendBlank() {
    if (!SelectArea("AppendBlank")) return CheckEngine();
    E().ClearRecord();
    E().Append();
    CheckEngine();
    // The engine's conditions are re-established after the append, before the dataset moves onto
    // the new record.
    E().ReestablishConditions();
    Resynchronise();
}

bool TTzCDataSet::LocateRec(const QString& fieldSpec, const QString& value) {
    if (!SelectArea("LocateRec")) {
        CheckEngine();
        return false;
    }
    bool found = E().Locate(toLatin2(fieldSpec), toLatin2(value));
    CheckEngine();
    // When the locate ran past the end, the dataset goes to the last record; otherwise it follows
    // the engine's record.
    if (E().area(WorkArea()).eof) Last();
    else Resynchronise();
    return found;
}

bool TTzCDataSet::ALock() {
    // A failed area selection simply answers false here, without raising the engine error.
    if (!SelectArea("ALock")) return false;
    return E().ALock();
}

bool TTzCDataSet::RLock() {
    // The record lock applies to the dataset's current record, so the engine cursor is moved there
    // first.
    UpdateCursorPos();
    if (!SelectArea("RLock")) return false;
    return E().RLock();
}

void TTzCDataSet::UnLock() {
    if (!SelectArea("UnLock")) return;
    E().Unlock();
}

}  // namespace dataset
