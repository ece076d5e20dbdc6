/*
 * Keeps the ordered list of field definitions; each definition gets its 1-based position as it is
 * added.
 */
#include "platform/field_defs.h"

namespace platform {

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size,
                           int precision, bool required) {
    TFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Precision = precision;
    def.Required = required;
    def.FieldNo = Count() + 1;
    defs_.push_back(def);
    // The returned reference is valid only until the next Add or Clear.
    return defs_.back();
}

int TFieldDefs::IndexOf(const QString& name) const {
    // Names are compared case-insensitively, and the first match wins.
    for (int i = 0; i < Count(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &defs_[i];
}

}  // namespace platform
