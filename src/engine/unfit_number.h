// Numbers too wide for their fields. dBASE writes such a value as '*' fill,
// which reads back as 0; the program refuses the write instead and tells the
// user which field of which document or article it was. The message is in
// the program's language (UTF-8); the engine's own error 201 stays English.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/field_values.h"

namespace engine {

// The error of a record refused because a number does not fit (201, "Range
// check error").
constexpr uint16_t kRangeCheck = 201;

// Append and Replace refuse a record with a number too wide for its field
// (nothing written, error 201 naming the field) instead of storing the '*'
// fill. A process-wide setting, on unless switched off to write the fill on
// purpose (as other dBASE programs leave it); Engine::reset turns it on.
bool& refuseUnfitNumbers();

// Whether the value of N/F field n is written as digits (not as the '*'
// fill of a value too wide for the field).
bool numberFits(const FieldValues& values, const FieldDef& f, int n);
// The first N/F field (1-based) whose value does not fit, 0 when all do.
int firstUnfitField(const FieldValues& values, const std::vector<FieldDef>& fields);
// "N(12,2)": a field's type and size as the messages name it.
std::string fieldShape(const FieldDef& f);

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
