// Numbers too wide for their fields. dBASE writes such a value as '*' fill,
// which reads back as 0; the program refuses the write instead and tells the
// user which field of which document or article it was. The message is in
// the program's language (UTF-8); the engine's own error 201 stays English.
#pragma once

#include <string>
#include <vector>

#include "engine/field_values.h"

namespace engine {

// Whether value can be written in the N/F field f as digits.
bool numberFitsField(const FieldDef& f, double value);
// The user's message for field n (1-based) of a record of file whose value
// does not fit: the value, the field and its size, the table's file name and
// the record's document or article number (its CIKKSZAM or KOD field).
std::string unfitNumberMessage(const FieldValues& v, const std::vector<FieldDef>& fields, int n,
                               const std::string& file);
// Empty when every number of the values fits its field, else the message of
// the first one that does not.
std::string unfitNumberCheck(const FieldValues& v, const std::vector<FieldDef>& fields, const std::string& file);

}  // namespace engine
