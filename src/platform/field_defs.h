// TFieldDefs: the description of a table's fields, filled by the dataset
// descendant when it opens. The dataset turns every definition into a field
// on Open (a persistent field of the same name, or a new default field).
#pragma once

#include "platform/db_types.h"

#include <QString>

#include <vector>

namespace platform {

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;       // characters of a string; declared width of a number
    int Precision = 0;  // decimals of a number
    bool Required = false;
    int FieldNo = 0;    // 1-based position, set by Add
};

class TFieldDefs {
public:
    TFieldDef& Add(const QString& name, TFieldType type, int size = 0,
                   int precision = 0, bool required = false);
    void Clear() { defs_.clear(); }
    int Count() const { return static_cast<int>(defs_.size()); }
    const TFieldDef& operator[](int i) const { return defs_.at(i); }
    // Case-insensitive; nullptr when absent.
    const TFieldDef* Find(const QString& name) const;
    int IndexOf(const QString& name) const;

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TFieldDef> defs_;
};

}  // namespace platform
