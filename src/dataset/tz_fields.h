// Field classes of the table dataset, and the view of the engine's decoded
// record that the component keeps while a table is open.
#pragma once

#include <QString>

#include <vector>

#include "engine/field_values.h"
#include "platform/fields.h"

namespace dataset {

// A date field that takes the engine's date texts: the blank template of the
// engine date format empties it; other text must be an engine date.
class TTzDateField : public platform::TDateField {
public:
    explicit TTzDateField(platform::TDataSet* dataSet = nullptr, const QString& name = {},
                          platform::TFieldKind kind = platform::fkData);
    void SetAsString(const QString& value) override;
};

// Numeric fields whose size is the field's width in the table (0-20).
class TTzFloatField : public platform::TFloatField {
public:
    explicit TTzFloatField(platform::TDataSet* dataSet = nullptr, const QString& name = {},
                           platform::TFieldKind kind = platform::fkData);
};

class TTzIntegerField : public platform::TIntegerField {
public:
    explicit TTzIntegerField(platform::TDataSet* dataSet = nullptr, const QString& name = {},
                             platform::TFieldKind kind = platform::fkData);
};

// The fields of the open table (name, type, length, decimals, offset in the
// engine's decoded record) and access to their decoded values; index 0 of
// the values is the deleted flag.
class TDbfFieldProps {
public:
    TDbfFieldProps() = default;
    TDbfFieldProps(const std::vector<engine::FieldDef>* fields, uint8_t* values) : fields_(fields), values_(values) {}

    int Count() const { return fields_ ? static_cast<int>(fields_->size()) : 0; }
    const engine::FieldDef& Field(int n) const { return (*fields_)[static_cast<size_t>(n - 1)]; }
    // Address of field n's decoded value (n = 0: the deleted flag).
    uint8_t* ValueAddress(int n) const { return n == 0 ? values_ : values_ + Field(n).valueOffset; }
    engine::FieldValues Values() const { return engine::FieldValues(values_, fields_); }
    bool Valid() const { return fields_ != nullptr && values_ != nullptr; }

private:
    const std::vector<engine::FieldDef>* fields_ = nullptr;
    uint8_t* values_ = nullptr;
};

}  // namespace dataset
