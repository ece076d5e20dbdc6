/*
 * Checks whether values of N and F fields would be stored as digits: each value is formatted with
 * the record codec at its field's width, and a result made only of '*' is the fill of a value too
 * wide. unfitNumberCheck runs firstUnfitField, which applies numberFits to each field in order,
 * and then unfitNumberMessage for the first field that fails. The message puts together the
 * value's text, the field name and fieldShape, the file's base name, and the record's owner taken
 * from its KOD and CIKKSZAM character fields. refuseUnfitNumbers is a process-wide flag handed out
 * by reference.
 */
#include "engine/unfit_number.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/latin2.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// Trims leading spaces here and trailing ones with RTrimStr.
std::string trimmedBoth(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return RTrimStr(s);
}

// Integer fields are shown through integer(n), with a fixed text for kIntegerOverflow. Decimal
// fields are formatted at width 60 so the whole value appears, and non-finite values get a fixed
// text.
std::string valueText(const FieldValues& v, const FieldDef& f, int n) {
    if (f.decimals == 0) {
        const int64_t i = v.integer(n);
        return i == kIntegerOverflow ? std::string("(túl nagy szám)") : std::to_string(i);
    }
    const double d = v.number(n);
    if (!std::isfinite(d)) return "(nem szám)";
    return trimmedBoth(formatStoredNumber(d, 60, f.decimals));
}

// Splits on either separator, so both path styles give the bare name.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the first character field whose name matches exactly (index i + 1, as values are 1-based),
// trimmed and converted from Latin-2 to UTF-8; the result is empty when no such field exists.
std::string fieldText(const FieldValues& v, const std::vector<FieldDef>& fields, const char* name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name && fields[i].type == 'C')
            return latin2ToUtf8(trimmedBoth(v.text(static_cast<int>(i + 1))));
    return {};
}

// Whose record it is: "cikk: 12345" in the article master, else
// "bizonylat: 2026-00001" and the line's "cikk: 12345" when they are given.
std::string owner(const FieldValues& v, const std::vector<FieldDef>& fields, const std::string& file) {
    // Lower-cased so that "CIKKTORZS.DBF" also matches.
    std::string lower = file;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string kod = fieldText(v, fields, "KOD");
    if (lower == "cikktorzs.dbf") return kod.empty() ? std::string() : "cikk: " + kod;
    std::string out = kod.empty() ? std::string() : "bizonylat: " + kod;
    const std::string cikk = fieldText(v, fields, "CIKKSZAM");
    if (!cikk.empty()) out += (out.empty() ? "" : ", ") + std::string("cikk: ") + cikk;
    return out;
}

}  // namespace

// The static is initialised to true on the first call; returning a reference lets callers switch
// it.
bool& refuseUnfitNumbers() {
    static bool on = true;
    return on;
}

// Fields of other types always fit. Only a text with no character other than '*' (an empty text
// included) counts as not fitting.
bool numberFits(const FieldValues& values, const FieldDef& f, int n) {
    if (f.type != 'N' && f.type != 'F') return true;
    const std::string stored = f.decimals > 0 ? formatStoredNumber(values.number(n), f.length, f.decimals)
                                              : formatStoredInteger(values.integer(n), f.length);
    return stored.find_first_not_of('*') != std::string::npos;
}

// Fields are numbered from 1, so 0 is free to mean that all fields fit.
int firstUnfitField(const FieldValues& values, const std::vector<FieldDef>& fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (!numberFits(values, fields[i], static_cast<int>(i + 1))) return static_cast<int>(i + 1);
    return 0;
}

// Character and other fields have no decimals part, e.g. C(10).
std::string fieldShape(const FieldDef& f) {
    std::string s(1, f.type);
    s += "(" + std::to_string(f.length);
    if (f.type == 'N' || f.type == 'F') s += "," + std::to_string(f.decimals);
    return s + ")";
}

// For integer fields the cast truncates toward zero: 12.9 in N(2,0) is checked as 12 and fits.
// Magnitudes of 9.2e18 and up, and NaN (its fabs comparison is false), become kIntegerOverflow.
bool numberFitsField(const FieldDef& f, double value) {
    if (f.type != 'N' && f.type != 'F') return true;
    std::string stored;
    if (f.decimals > 0) {
        stored = formatStoredNumber(value, f.length, f.decimals);
    } else {
        const int64_t i = std::fabs(value) < 9.2e18 ? static_cast<int64_t>(value) : kIntegerOverflow;
        stored = formatStoredInteger(i, f.length);
    }
    return stored.find_first_not_of('*') != std::string::npos;
}

std::string unfitNumberMessage(const FieldValues& v, const std::vector<FieldDef>& fields, int n,
                               const std::string& file) {
    // n must be 1-based and within fields.
    const FieldDef& f = fields[static_cast<size_t>(n - 1)];
    std::string where = latin2ToUtf8(baseName(file));
    const std::string who = owner(v, fields, baseName(file));
    if (!who.empty()) where += ", " + who;
    return "A(z) " + valueText(v, f, n) + " érték nem fér el a(z) " + f.name + " mezőben (" + fieldShape(f) + "; " +
           where + "). Semmi sem lett tárolva.";
}

std::string unfitNumberCheck(const FieldValues& v, const std::vector<FieldDef>& fields, const std::string& file) {
    const int n = firstUnfitField(v, fields);
    // An empty string means every number fits.
    return n == 0 ? std::string() : unfitNumberMessage(v, fields, n, file);
}

}  // namespace engine
