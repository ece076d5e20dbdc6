/*
 * Binds the platform dataset's cursor protocol to the engine's workareas. TTzPrimDataset forwards
 * each platform call to a Tzi operation and passes its answer code to Check, which raises for
 * anything but 0; GetRecord alone turns 1402 and 1403 into BOF and EOF results. TTzDataSet selects
 * its workarea before each engine call, reads the engine's last error as the answer code, and
 * keeps before-first and after-last marks on top of the engine's record pointer. Field values
 * convert between Latin-2 engine text and Qt strings, and Locate either seeks the active index or
 * scans field by field.
 */
#include "dataset/tz_dataset.h"

#include <QFile>

#include "dataset/tz_blob_stream.h"

#include <cmath>

#include "engine/index_state.h"
#include "engine/latin2.h"
#include "engine/latin2_storable.h"
#include "engine/record_codec.h"
#include "platform/fields.h"

namespace dataset {

using platform::TField;

// --- the platform protocol on the Tzi operations ---------------------------

void TTzPrimDataset::Check(int code) {
    if (code == kTziOk) return;
    if (code == kTziNoFileName) platform::DatabaseError(QStringLiteral("Missing DbfFilename property"));
    // 1401 and the two cursor codes raise with the bare number; every other code raises with the
    // engine's combined error text.
    if (code == 1401 || code == kTziBof || code == kTziEof)
        platform::DatabaseError(QStringLiteral("Dataset error: %1").arg(code));
    platform::DatabaseError(QStringLiteral("Dataset error: ") + TziErrorText(code));
}

void TTzPrimDataset::InternalOpen() { Check(TziOpen()); }
void TTzPrimDataset::InternalClose() { Check(TziClose()); }
void TTzPrimDataset::InternalFirst() { Check(TziSetToBegin()); }
void TTzPrimDataset::InternalLast() { Check(TziSetToEnd()); }

platform::TGetResult TTzPrimDataset::GetRecord(platform::TGetMode mode) {
    // gmCurrent rereads the current record, gmNext moves forward, and every other mode moves back.
    int rc = mode == platform::gmCurrent ? TziGetRecord()
             : mode == platform::gmNext  ? TziGetNextRecord()
                                         : TziGetPriorRecord();
    // The two end answers become results before Check, which would raise on them.
    if (rc == kTziBof) return platform::grBOF;
    if (rc == kTziEof) return platform::grEOF;
    Check(rc);
    return platform::grOK;
}

platform::TBookmark TTzPrimDataset::GetCursorBookmark() {
    platform::TBookmark b = 0;
    Check(TziSetToBookmark(b));
    return b;
}

QVariant TTzPrimDataset::GetFieldData(const TField& field) {
    QVariant v;
    Check(TziGetFieldData(field, v));
    return v;
}

void TTzPrimDataset::SetFieldData(const TField& field, const QVariant& value) { Check(TziSetFieldData(field, value)); }
void TTzPrimDataset::InternalInitRecord(platform::TRecordBuffer&) { Check(TziInitRecord()); }
void TTzPrimDataset::InternalAddRecord(bool) { Check(TziAppendRecord()); }
void TTzPrimDataset::InternalPost() { Check(TziPostRecord()); }
void TTzPrimDataset::InternalDelete() { Check(TziDeleteRecord()); }
void TTzPrimDataset::InternalRefresh() { Check(TziForceReread()); }
void TTzPrimDataset::InternalGotoBookmark(platform::TBookmark bookmark) { Check(TziGotoBookmark(bookmark)); }
void TTzPrimDataset::InternalSetRecNo(int recNo) { Check(TziSetRecNo(recNo)); }

int TTzPrimDataset::GetRecordCount() {
    int n = 0;
    Check(TziGetRecordCount(n));
    return n;
}

bool TTzPrimDataset::InternalIsEmpty() { return TziIsEmpty(); }

bool TTzPrimDataset::LocateRecord(const QString& keyFields, const QVariantList& values,
                                  platform::TLocateOptions options) {
    bool found = false;
    Check(TziLocateRecord(keyFields, values, options, found));
    return found;
}

// --- the engine binding ------------------------------------------------------

bool TTzDataSet::SelectArea(const char* tag) {
    // A closed dataset fails with the operation's tag in the engine's error, so the caller's
    // EngineResult reports it; a dataset named Orders on First gives "Database is not open
    // [Orders.First]".
    if (workArea_ == 0) {
        E().fail(engine::err::InvalidOperation,
                 "Database is not open [" + Name().toStdString() + "." + std::string(tag) + "]");
        return false;
    }
    E().Select(workArea_);
    return true;
}

int TTzDataSet::EngineResult() const { return E().errorCode(); }

// The code argument is ignored: the text is taken from the engine's pending error.
QString TTzDataSet::TziErrorText(int) { return QString::fromLatin1(E().takeCombinedError().c_str()); }

void TTzDataSet::SetWorkArea(int area) {
    workArea_ = area;
    // With no workarea the field properties are emptied, so Count() is 0 and the field data
    // methods return before touching the engine.
    if (area == 0) {
        props_ = TDbfFieldProps();
        return;
    }
    engine::Workarea& wa = E().area(area);
    // The properties are built from a pointer to the workarea's field list and from its value
    // data.
    props_ = TDbfFieldProps(&wa.fields, wa.valueData);
}

void TTzDataSet::BuildFieldDefs() {
    FieldDefs().Clear();
    for (int n = 1; n <= props_.Count(); ++n) {
        const engine::FieldDef& f = props_.Field(n);
        QString name = QString::fromLatin1(f.name.c_str());
        switch (f.type) {
            case 'C': FieldDefs().Add(name, platform::ftString, f.length); break;
            case 'D': FieldDefs().Add(name, platform::ftDate); break;
            case 'L': FieldDefs().Add(name, platform::ftBoolean); break;
            case 'M': FieldDefs().Add(name, platform::ftMemo); break;
            // Every other type, N and F included, is numeric: decimals pick float, otherwise a
            // wide field is a 64-bit integer and a narrower one a plain integer.
            default:
                FieldDefs().Add(name,
                                f.decimals > 0           ? platform::ftFloat
                                : engine::wideInteger(f) ? platform::ftLargeint
                                                         : platform::ftInteger,
                                f.length, f.decimals);
        }
    }
}

// Dates, floats and the two integer kinds get their own field classes sized from the definition;
// other types fall back to the platform's own fields.
TField* TTzDataSet::CreateField(const platform::TFieldDef& def) {
    TField* field = nullptr;
    switch (def.DataType) {
        case platform::ftDate: field = new TTzDateField(nullptr, def.Name); break;
        case platform::ftFloat: field = new TTzFloatField(nullptr, def.Name); break;
        case platform::ftInteger: field = new TTzIntegerField(nullptr, def.Name); break;
        case platform::ftLargeint: field = new platform::TLargeintField(nullptr, def.Name); break;
        default: return platform::TDataSet::CreateField(def);
    }
    field->SetSize(def.Size);
    return field;
}

bool TTzDataSet::TziIsEmpty() {
    // Unlike SelectArea, a closed dataset counts as empty without setting an engine error.
    if (workArea_ == 0) return true;
    E().Select(workArea_);
    return E().RecCount() == 0;
}

int TTzDataSet::TziSetToBegin() {
    if (!SelectArea("First")) return EngineResult();
    E().SetToBegin();
    // The mark makes the next Next load the record the engine stands on rather than step past it.
    beforeFirst_ = true;
    afterLast_ = false;
    return EngineResult();
}

int TTzDataSet::TziSetToEnd() {
    if (!SelectArea("Last")) return EngineResult();
    E().SetToEnd();
    afterLast_ = true;
    beforeFirst_ = false;
    return EngineResult();
}

int TTzDataSet::TziGetRecordCount(int& count) {
    if (!SelectArea("RecordCount")) return EngineResult();
    count = static_cast<int>(E().RecCount());
    return EngineResult();
}

std::string FilePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool TTzDataSet::IsSequenced() {
    if (!Active() || !SelectArea("IsSequenced")) return true;
    const engine::Workarea& wa = E().area(WorkArea());
    // Any filter expression or function, or an active index order, makes record numbers unusable
    // as positions.
    return !wa.filter && !wa.filterFn && E().CurrentOrder() == 0;
}

int TTzDataSet::TziForceReread() {
    if (!SelectArea("Refresh")) return EngineResult();
    engine::Workarea& wa = E().cur();
    // SKIP(0) rereads the current record; an empty table or an engine at eof has none to reread.
    if (E().RecCount() > 0 && !wa.eof) E().SKIP(0);
    return EngineResult();
}

int TTzDataSet::TziInitRecord() {
    if (!SelectArea("InitRecord")) return EngineResult();
    E().ClearRecord();
    return EngineResult();
}

int TTzDataSet::TziGetRecordSize() { return workArea_ ? static_cast<int>(E().area(workArea_).valueSize) : 0; }

int TTzDataSet::TziGetRecord() {
    if (!SelectArea("GetRecord")) return EngineResult();
    // The marks take precedence over the engine's position: before-first answers BOF, after-last
    // EOF.
    if (beforeFirst_) return kTziBof;
    engine::Workarea& wa = E().cur();
    if (afterLast_ || E().RecCount() == 0 || wa.eof) return kTziEof;
    E().SKIP(0);
    if (EngineResult()) return EngineResult();
    // The record is reread first; one hidden by the engine's visibility rules answers EOF.
    return E().isVisible() ? kTziOk : kTziEof;
}

int TTzDataSet::TziGetNextRecord() {
    if (!SelectArea("Next")) return EngineResult();
    if (afterLast_) return kTziEof;
    engine::Engine& e = E();
    engine::Workarea& wa = e.cur();
    if (e.RecCount() == 0) {
        beforeFirst_ = false;
        afterLast_ = true;
        return kTziEof;
    }
    // Leaving the before-first mark reads the record the engine already stands on instead of
    // skipping past it.
    if (beforeFirst_) {
        beforeFirst_ = false;
        if (!wa.eof) e.SKIP(0);
    } else if (!wa.eof) {
        e.SKIP(1);
    }
    if (EngineResult()) return EngineResult();
    // Worked example: on record 3 of 3, SKIP(1) reaches eof, SKIP(-1) returns to record 3, and
    // afterLast_ makes the next Next answer EOF without moving while Prior rereads record 3.
    if (wa.eof) {
        // Stay on the last visible record, behind the after-last mark.
        if (!wa.bof) e.SKIP(-1);
        afterLast_ = true;
        return EngineResult() ? EngineResult() : kTziEof;
    }
    return kTziOk;
}

int TTzDataSet::TziGetPriorRecord() {
    if (!SelectArea("Prior")) return EngineResult();
    if (beforeFirst_) return kTziBof;
    engine::Engine& e = E();
    engine::Workarea& wa = e.cur();
    if (e.RecCount() == 0) {
        afterLast_ = false;
        beforeFirst_ = true;
        return kTziBof;
    }
    // Leaving the after-last mark rereads the record Next parked the engine on; an engine still at
    // eof has nothing behind the mark, so the cursor goes before the first record.
    if (afterLast_) {
        afterLast_ = false;
        if (wa.eof) {
            beforeFirst_ = true;
            return kTziBof;
        }
        e.SKIP(0);
        return EngineResult();
    }
    e.SKIP(-1);
    if (EngineResult()) return EngineResult();
    // Stepping back from the first visible record leaves the engine at bof, which becomes the
    // before-first mark.
    if (wa.bof) {
        beforeFirst_ = true;
        return kTziBof;
    }
    return kTziOk;
}

// --- field values --------------------------------------------------------------

namespace {

QString fromLatin2(const std::string& s) { return QString::fromUtf8(engine::latin2ToUtf8(s).c_str()); }
std::string toLatin2(const QString& s) { return engine::utf8ToLatin2(s.toUtf8().toStdString()); }

}  // namespace

int TTzDataSet::TziGetFieldData(const TField& field, QVariant& value) {
    int n = field.FieldNo();
    // Field numbers outside 1..Count(), which covers every field while no workarea is set, answer
    // success and leave value untouched.
    if (n < 1 || n > props_.Count()) return kTziOk;
    if (!SelectArea("GetFieldData")) return EngineResult();
    const engine::FieldDef& f = props_.Field(n);
    engine::FieldValues v = props_.Values();
    switch (f.type) {
        // Trailing padding is cut before the Latin-2 text is converted to UTF-8.
        case 'C': value = fromLatin2(engine::RTrimStr(v.text(n))); break;
        case 'D': {
            engine::CivilDate d;
            // A date text that does not parse under the engine's date format yields a null value.
            if (engine::parseDateText(v.text(n), E().settings.dateFormat, d)) value = QDate(d.year, d.month, d.day);
            else value = QVariant();
            break;
        }
        case 'L': value = v.logical(n); break;
        case 'M': value = fromLatin2(E().memoText(n)); break;
        default:
            if (f.decimals > 0) {
                // Worked example: 3.14159 in a field with 2 decimals gives round(314.159) / 100 =
                // 3.14.
                double scale = std::pow(10.0, f.decimals);
                value = std::round(v.number(n) * scale) / scale;
            } else {
                // Fields wider than 9 digits hold 64-bit integers.
                if (engine::wideInteger(f)) value = static_cast<qlonglong>(v.integer(n));
                else value = static_cast<int>(v.integer(n));
            }
    }
    return EngineResult();
}

int TTzDataSet::TziSetFieldData(const TField& field, const QVariant& value) {
    int n = field.FieldNo();
    if (n < 1 || n > props_.Count()) return kTziOk;
    if (!SelectArea("SetFieldData")) return EngineResult();
    const engine::FieldDef& f = props_.Field(n);
    engine::FieldValues v = props_.Values();
    const engine::DateFormat& fmt = E().settings.dateFormat;
    // The check runs before the switch, so a refused value leaves the record unchanged.
    if (f.type == 'C' || f.type == 'M') {
        // A character the code page cannot hold is refused, not stored as
        // '?': the user hears of it when leaving the field.
        const std::string rossz = engine::firstUnstorable(value.toString().toStdString());
        if (!rossz.empty())
            platform::DatabaseError(
                QStringLiteral("A(z) %1 mezőben nem tárolható a(z) „%2” karakter: az adatbázis kódlapja "
                               "(ISO-8859-2) nem ismeri. Kérem, írja másképp.")
                    .arg(field.FieldName(), QString::fromStdString(rossz)));
    }
    switch (f.type) {
        case 'C': v.setText(n, toLatin2(value.toString())); break;
        case 'D': {
            QDate d = value.toDate();
            // An invalid or null date is stored as the format's blank template, not as an error.
            v.setText(n, d.isValid() ? engine::formatDateText({d.year(), d.month(), d.day()}, fmt) : fmt.blankTemplate());
            break;
        }
        case 'L': v.setLogical(n, value.toBool()); break;
        case 'M': {
            // A changed text becomes a new memo; an unchanged one keeps its block.
            std::string text = toLatin2(value.toString());
            // The comparison is on the Latin-2 text, so only a real change writes a memo; clearing
            // one sets its block reference to 0.
            if (text == E().memoText(n)) break;
            if (text.empty()) v.setBlock(n, 0);
            else E().setMemoText(n, text);
            break;
        }
        default:
            // Numbers with decimals are stored as doubles, others through toLongLong, which gives
            // 0 for text that is not an integer.
            if (f.decimals > 0) v.setNumber(n, value.toDouble());
            else v.setInteger(n, value.toLongLong());
    }
    return EngineResult();
}

std::unique_ptr<QIODevice> TTzDataSet::CreateBlobStream(TField* field, platform::TBlobStreamMode mode) {
    // The record buffer holds the memo's text; the stream works on it.
    if (mode != platform::bmRead) {
        // Writing requires edit or insert state and a field that is not read-only; both checks
        // raise before any stream exists.
        if (State() != platform::dsEdit && State() != platform::dsInsert)
            platform::DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
        if (field->ReadOnly())
            platform::DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    }
    const platform::TRecordBuffer* buffer = ActiveRecordBuffer();
    QByteArray text;
    // Write mode starts from empty text; read and read-write copy the active buffer's value as
    // UTF-8, or start empty when there is no buffer or the field has no index.
    if (mode != platform::bmWrite && buffer && field->Index() >= 0)
        text = buffer->Values[static_cast<size_t>(field->Index())].toString().toUtf8();
    platform::TBlobStream::TCommit commit;
    if (mode != platform::bmRead)
        commit = [field](const QByteArray& bytes) { field->SetValue(QString::fromUtf8(bytes)); };
    QIODevice::OpenMode open = mode == platform::bmRead    ? QIODevice::ReadOnly
                               : mode == platform::bmWrite ? QIODevice::WriteOnly
                                                           : QIODevice::ReadWrite;
    return std::make_unique<TTzBlobStream>(text, open, commit);
}

// --- positions -----------------------------------------------------------------

int TTzDataSet::TziSetRecNo(int recNo) { return TziGotoBookmark(recNo); }

// Bookmarks are record numbers; one outside 1..RecCount(), such as 0 or 11 in a 10-record table,
// moves to the after-last mark instead of failing.
int TTzDataSet::TziGotoBookmark(platform::TBookmark bookmark) {
    if (!SelectArea("GotoBookmark")) return EngineResult();
    if (bookmark >= 1 && static_cast<uint32_t>(bookmark) <= E().RecCount()) {
        E().Go(static_cast<uint32_t>(bookmark));
        // A successful Go puts the cursor on a real record, so both marks are dropped.
        ClearMarks();
        return EngineResult();
    }
    return TziSetToEnd();
}

int TTzDataSet::TziSetToBookmark(platform::TBookmark& bookmark) {
    if (!SelectArea("GetBookmark")) return EngineResult();
    bookmark = static_cast<platform::TBookmark>(E().RecNo());
    return EngineResult();
}

// --- the platform Locate -------------------------------------------------------

bool TTzDataSet::LocateOneField(const QString& field, const QVariant& value, platform::TLocateOptions options) {
    engine::Engine& e = E();
    // The field name carries the options as words: a case-insensitive whole match on NAME becomes
    // "NAME NOCASE EXACT".
    std::string target = toLatin2(field.trimmed());
    if (options & platform::loCaseInsensitive) target += " NOCASE";
    if (!(options & platform::loPartialKey)) target += " EXACT";
    bool found;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
        found = e.Locate(target, value.toDouble());
    else if (value.typeId() == QMetaType::Bool)
        found = e.Locate(target, value.toBool());
    else if (value.typeId() == QMetaType::QDate)
        found = e.Locate(target, engine::formatDateText({value.toDate().year(), value.toDate().month(),
                                                        value.toDate().day()}, e.settings.dateFormat));
    else {
        // A whole-field match compares the stored text, which is padded to
        // the field's width: so is the text sought.
        std::string text = toLatin2(value.toString());
        int n = e.FieldNo(toLatin2(field.trimmed()));
        // Worked example: an exact search for "ABC" in a 10-wide C field is padded with 7 blanks;
        // longer text is never cut.
        if (!(options & platform::loPartialKey) && n > 0 && e.FieldType(n) == "C")
            text.resize(std::max<size_t>(text.size(), static_cast<size_t>(e.FieldLen(n))), ' ');
        found = e.Locate(target, text);
    }
    while (found && !e.isVisible()) found = e.Continue();
    return found && e.errorCode() == 0;
}

int TTzDataSet::TziLocateRecord(const QString& keyFields, const QVariantList& values,
                                platform::TLocateOptions options, bool& found) {
    found = false;
    if (!SelectArea("Locate")) return EngineResult();
    engine::Engine& e = E();
    // The starting record is kept so a failed search can return to it.
    uint32_t start = e.RecNo();
    if (e.CurrentOrder() > 0) {
        // With an active index only the first value is used, as the key for Find or FindExact, and
        // keyFields are not consulted.
        std::string key = toLatin2(values.isEmpty() ? QString() : values.front().toString());
        found = (options & platform::loPartialKey) ? e.Find(key) : e.FindExact(key);
    } else {
        engine::Workarea& wa = e.cur();
        // The workarea's recoverySuspended flag is held true for the scans and put back to its
        // earlier value afterwards.
        bool savedRecovery = wa.recoverySuspended;
        wa.recoverySuspended = true;
        QStringList fields = keyFields.split(';');
        // Fields are tried in turn and the first one that matches ends the loop: "A;B" with values
        // x, y finds a record where A is x, or failing that one where B is y.
        for (int i = 0; i < fields.size() && !found; ++i) {
            // A single field takes the first value; with several, a missing value becomes a null
            // variant.
            QVariant value = fields.size() == 1 ? (values.isEmpty() ? QVariant() : values.front())
                                                : (i < values.size() ? values[i] : QVariant());
            found = LocateOneField(fields[i], value, options);
        }
        wa.recoverySuspended = savedRecovery;
    }
    if (found) {
        ClearMarks();
    } else if (start >= 1 && start <= e.RecCount()) {
        e.Go(start);
    }
    return EngineResult();
}

}  // namespace dataset
