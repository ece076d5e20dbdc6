// TDataSet: fields, record values and calculated fields.
#include "platform/dataset.h"

#include "platform/blob_stream.h"
#include "platform/field.h"
#include "platform/fields.h"

#include <algorithm>

namespace platform {

namespace {

// Removes every occurrence of field and keeps the others in order; a field that is not in the list
// leaves it unchanged.
void Erase(std::vector<TField*>& list, TField* field) {
    list.erase(std::remove(list.begin(), list.end(), field), list.end());
}

bool SameName(const QString& a, const QString& b) {
    // The length first: names of another length are most of the list, and
    // the case-insensitive comparison is the slow part of a field lookup.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Data field classes and the field types they serve.
bool Compatible(TFieldType fieldType, TFieldType defType) {
    // Only an exact type match counts, so CreateFields rejects a persistent field whose type
    // differs from its definition.
    return fieldType == defType;
}

// Switches the dataset to a temporary state that reads from one buffer.
class TempState {
public:
    // Saves the state and slot and then switches them; the destructor restores both when the scope
    // ends, even by an exception, so a raising OnCalcFields or OnFilterRecord does not leave the
    // dataset in the temporary state.
    TempState(TDataSetState& state, TDataSetState temp, TRecordBuffer*& slot, TRecordBuffer* buffer)
        : state_(state), savedState_(state), slot_(slot), savedSlot_(slot) {
        state_ = temp;
        slot_ = buffer;
    }
    ~TempState() {
        state_ = savedState_;
        slot_ = savedSlot_;
    }

private:
    TDataSetState& state_;
    TDataSetState savedState_;
    TRecordBuffer*& slot_;
    TRecordBuffer* savedSlot_;
};

}  // namespace

// Allowed only while inactive; the field joins fields_ at the next CreateFields.
void TDataSet::AddField(TField* field) {
    CheckInactive();
    persistent_.push_back(field);
}

// The name cache is dropped first so that FindField cannot return the removed field; the field is
// taken out of all three lists but not deleted.
void TDataSet::RemoveField(TField* field) {
    DropFieldIndex();
    Erase(persistent_, field);
    Erase(defaults_, field);
    Erase(fields_, field);
}

// While inactive only persistent fields are searched, and without the cache.
TField* TDataSet::FindField(const QString& name) const {
    const std::vector<TField*>& list = Active() ? fields_ : persistent_;
    auto walk = [&]() -> TField* {
        for (TField* field : list)
            if (SameName(field->FieldName(), name)) return field;
        return nullptr;
    };
    if (!Active()) return walk();
    // Names cannot change while the dataset is open, so each spelling asked
    // for is answered by a walk of the list once and remembered (a miss as
    // well) until the fields change.
    auto known = byName_.constFind(name);
    if (known != byName_.constEnd()) return known.value();
    TField* field = walk();
    // The cache is emptied whole when it is full, so it never holds more than kMaxRememberedNames
    // names.
    if (byName_.size() >= kMaxRememberedNames) byName_.clear();
    byName_.insert(name, field);
    return field;
}

void TDataSet::DropFieldIndex() { byName_.clear(); }

// Raises on a miss, including a miss that FindField remembered.
TField* TDataSet::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field) DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

// The new field has no owner; ftUnknown, or any type the switch does not list, raises instead of
// returning.
TField* TDataSet::CreateField(const TFieldDef& def) {
    switch (def.DataType) {
    case ftString: return new TStringField(nullptr, def.Name, def.Size);
    case ftInteger: return new TIntegerField(nullptr, def.Name);
    case ftLargeint: return new TLargeintField(nullptr, def.Name);
    case ftFloat: return new TFloatField(nullptr, def.Name);
    case ftDate: return new TDateField(nullptr, def.Name);
    case ftBoolean: return new TBooleanField(nullptr, def.Name);
    case ftMemo: return new TMemoField(nullptr, def.Name);
    case ftUnknown: break;
    }
    DatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(def.Name));
}

// Data fields in definition order (persistent ones where they exist), then
// the calculated fields in the order they were created.
void TDataSet::CreateFields() {
    // fields_ is rebuilt from scratch, so the remembered names would point at stale entries.
    DropFieldIndex();
    fields_.clear();
    hasCalcFields_ = false;
    for (const TFieldDef& def : fieldDefs_) {
        auto it = std::find_if(persistent_.begin(), persistent_.end(), [&](TField* f) {
            return f->FieldKind() == fkData && SameName(f->FieldName(), def.Name);
        });
        TField* field = it != persistent_.end() ? *it : nullptr;
        if (!field) {
            field = CreateField(def);
            if (field->dataSet_ == this) Erase(persistent_, field);
            field->dataSet_ = this;
            // Fields created here are kept in defaults_, and DestroyDefaultFields deletes them.
            defaults_.push_back(field);
        } else if (!Compatible(field->DataType(), def.DataType)) {
            DatabaseError(QStringLiteral("Type mismatch for field '%1'").arg(def.Name));
        }
        // The number and size come from the definition, for persistent fields as well.
        field->fieldNo_ = def.FieldNo;
        field->size_ = def.Size;
        fields_.push_back(field);
    }
    // A persistent data field with no definition raises; every other persistent field goes after
    // all data fields with field number 0 and turns on hasCalcFields_.
    for (TField* field : persistent_) {
        if (field->FieldKind() == fkData) {
            if (!fieldDefs_.Find(field->FieldName()))
                DatabaseError(QStringLiteral("Field '%1' not found").arg(field->FieldName()));
            continue;
        }
        field->fieldNo_ = 0;
        fields_.push_back(field);
        hasCalcFields_ = true;
    }
    // index_ is the field's slot in every record buffer's Values; with definitions A and B and a
    // calculated C, the indices are 0, 1 and 2.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
}

// Swapping first empties defaults_ before any field is deleted; persistent fields survive with
// index_ -1, so GetFieldValue gives them an empty value.
void TDataSet::DestroyDefaultFields() {
    std::vector<TField*> doomed;
    doomed.swap(defaults_);
    DropFieldIndex();
    fields_.clear();
    for (TField* field : doomed) {
        field->dataSet_ = nullptr;
        delete field;
    }
    for (TField* field : persistent_) field->index_ = -1;
    hasCalcFields_ = false;
}

TRecordBuffer TDataSet::NewBuffer() const {
    TRecordBuffer buffer;
    buffer.Values.resize(fields_.size());
    return buffer;
}

// The calc and filter states read the buffer that TempState installed; the other active states
// read the active row, or nullptr when the window is empty.
const TRecordBuffer* TDataSet::ActiveRecordBuffer() const {
    switch (state_) {
    case dsCalcFields: return calcBuffer_;
    case dsFilter: return filterBuffer_;
    case dsBrowse:
    case dsEdit:
    case dsInsert: return activeRecord_ < recordCount_ ? &buffers_[activeRecord_] : nullptr;
    case dsInactive: break;
    }
    return nullptr;
}

// Gives an empty value when there is no buffer or the index is outside it, for example -1.
QVariant TDataSet::GetFieldValue(const TField& field) const {
    const TRecordBuffer* buffer = ActiveRecordBuffer();
    if (!buffer || field.index_ < 0 || field.index_ >= static_cast<int>(buffer->Values.size()))
        return {};
    return buffer->Values[field.index_];
}

// Data fields are written in edit or insert state, calculated fields also
// while OnCalcFields runs. OnValidate sees the new value; when it raises,
// the old value comes back.
void TDataSet::SetFieldValue(TField& field, const QVariant& value) {
    // While calculating, only non-data fields may be written.
    bool calculating = state_ == dsCalcFields;
    if (!(state_ == dsEdit || state_ == dsInsert || calculating) ||
        (calculating && field.FieldKind() == fkData))
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field.FieldKind() == fkData && field.ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.DisplayName()));
    auto* buffer = const_cast<TRecordBuffer*>(ActiveRecordBuffer());
    if (!buffer || field.index_ < 0) DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant normalized = field.Normalize(value);
    QVariant& slot = buffer->Values[field.index_];
    // Calculated values skip OnValidate and send no deFieldChange.
    if (calculating) {
        slot = normalized;
        return;
    }
    // The old value is kept so that a raising OnValidate can restore it before rethrowing;
    // deFieldChange is sent only on success.
    QVariant old = slot;
    slot = normalized;
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            slot = old;
            throw;
        }
    }
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(&field));
}

void TDataSet::CalculateFields(TRecordBuffer& buffer) {
    // Calculated slots are cleared first, so a field that OnCalcFields leaves unset reads as null
    // rather than keeping the previous record's value.
    if (!hasCalcFields_) return;
    for (TField* field : fields_)
        if (field->FieldKind() == fkCalculated) buffer.Values[field->index_] = QVariant();
    TempState calculating(state_, dsCalcFields, calcBuffer_, &buffer);
    DoOnCalcFields();
}

void TDataSet::ReadCursorRecord(TRecordBuffer& buffer) {
    // Every slot is reset, data fields are read from the cursor, and the buffer is marked as the
    // cursor's record with its bookmark and number before the calculated fields are computed.
    buffer.Values.assign(fields_.size(), QVariant());
    for (TField* field : fields_)
        if (field->FieldKind() == fkData) buffer.Values[field->index_] = GetFieldData(*field);
    buffer.Bookmark = GetCursorBookmark();
    buffer.RecNo = GetCursorRecNo();
    buffer.Flag = bfCurrent;
    CalculateFields(buffer);
}

// Only data fields are written; calculated values never reach the cursor.
void TDataSet::WriteFieldsToCursor() {
    const TRecordBuffer& buffer = ActiveBuffer();
    for (TField* field : fields_)
        if (field->FieldKind() == fkData) SetFieldData(*field, buffer.Values[field->index_]);
}

// With no handler every record is accepted; otherwise the record is read into a candidate outside
// the window, and the handler sees that candidate and may clear accept, which starts as true.
bool TDataSet::FilterCursorRecord() {
    if (!OnFilterRecord) return true;
    TRecordBuffer candidate = NewBuffer();
    ReadCursorRecord(candidate);
    TempState filtering(state_, dsFilter, filterBuffer_, &candidate);
    bool accept = true;
    OnFilterRecord(*this, accept);
    return accept;
}

}  // namespace platform
