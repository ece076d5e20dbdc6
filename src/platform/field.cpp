/*
 * Implements the base field. Values are read and written through the owning dataset, so a field
 * without a dataset reads as null and refuses writes. The base typed accessors all raise an access
 * error, and the typed descendants override the ones they support. Text goes through OnGetText and
 * OnSetText when they are set, otherwise through GetText and SetTextValue.
 */
#include "platform/field.h"

#include "platform/dataset.h"

#include <limits>

namespace platform {

TField::TField(TDataSet* dataSet, TFieldType type, const QString& name,
               TFieldKind kind)
    : dataType_(type), fieldName_(name), kind_(kind) {
    // dataSet_ is still null here, so SetDataSet registers the field with the given dataset.
    SetDataSet(dataSet);
}

TField::~TField() {
    if (dataSet_) dataSet_->RemoveField(this);
}

void TField::SetFieldName(const QString& name) {
    // The name, kind and size can change only while the dataset passes CheckInactive.
    if (dataSet_) dataSet_->CheckInactive();
    fieldName_ = name;
}

void TField::SetFieldKind(TFieldKind kind) {
    if (dataSet_) dataSet_->CheckInactive();
    kind_ = kind;
}

// Both the new and the old dataset are checked before anything changes, so a failed check leaves
// the field where it was.
void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet) dataSet->CheckInactive();
    if (dataSet_) {
        dataSet_->CheckInactive();
        dataSet_->RemoveField(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddField(this);
}

void TField::SetSize(int size) {
    if (dataSet_) dataSet_->CheckInactive();
    size_ = size;
}

QString TField::DisplayLabel() const {
    return displayLabel_.isEmpty() ? fieldName_ : displayLabel_;
}

int TField::DisplayWidth() const {
    // A width of 0 or less falls back to the type's default, which is 10 in the base class.
    return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth();
}

bool TField::CanModify() const {
    // Calculated fields are never writable here, even on an editable dataset.
    return !readOnly_ && kind_ == fkData && dataSet_ && dataSet_->CanModify();
}

QVariant TField::Value() const {
    return dataSet_ ? dataSet_->GetFieldValue(*this) : QVariant();
}

void TField::SetValue(const QVariant& value) {
    if (!dataSet_) DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(DisplayName()));
    dataSet_->SetFieldValue(*this, value);
}

QString TField::AsString() const { return Value().toString(); }
void TField::SetAsString(const QString& value) { SetValue(value); }
int TField::AsInteger() const { AccessError(QStringLiteral("Integer")); }
void TField::SetAsInteger(int) { AccessError(QStringLiteral("Integer")); }
qlonglong TField::AsLargeInt() const { return AsInteger(); }
// The range is checked before the cast, so 3000000000 raises an error instead of being cut to a
// negative int.
void TField::SetAsLargeInt(qlonglong value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        DatabaseError(QStringLiteral("%1 is not a valid integer value").arg(value));
    SetAsInteger(static_cast<int>(value));
}
double TField::AsFloat() const { AccessError(QStringLiteral("Float")); }
void TField::SetAsFloat(double) { AccessError(QStringLiteral("Float")); }
bool TField::AsBoolean() const { AccessError(QStringLiteral("Boolean")); }
void TField::SetAsBoolean(bool) { AccessError(QStringLiteral("Boolean")); }
QDate TField::AsDate() const { AccessError(QStringLiteral("Date")); }
void TField::SetAsDate(const QDate&) { AccessError(QStringLiteral("Date")); }

// An invalid or null date gives a null QDateTime; a valid date gives midnight of that day.
QDateTime TField::AsDateTime() const {
    QDate date = AsDate();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The time part is dropped.
void TField::SetAsDateTime(const QDateTime& value) { SetAsDate(value.date()); }

QString TField::DisplayText() const {
    QString text;
    // The handler starts from an empty string and its result is used as it is; const_cast is
    // needed because the handler takes a non-const field.
    if (OnGetText) {
        TField& self = const_cast<TField&>(*this);
        OnGetText(self, text, true);
        return text;
    }
    return GetText(true);
}

QString TField::Text() const {
    QString text;
    if (OnGetText) {
        TField& self = const_cast<TField&>(*this);
        OnGetText(self, text, false);
        return text;
    }
    return GetText(false);
}

void TField::SetText(const QString& text) {
    // A set OnSetText replaces the field's own parsing entirely.
    if (OnSetText) OnSetText(*this, text);
    else SetTextValue(text);
}

QString TField::GetText(bool) const { return AsString(); }

void TField::FocusControl() {
    if (dataSet_ && dataSet_->Active())
        dataSet_->DataEvent(deFocusControl, reinterpret_cast<intptr_t>(this));
}

// DatabaseError never returns, so the typed accessors that call this need no return value.
void TField::AccessError(const QString& typeName) const {
    DatabaseError(QStringLiteral("Cannot access field '%1' as type %2").arg(DisplayName(), typeName));
}

}  // namespace platform
