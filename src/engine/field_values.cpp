/*
 * Computes where each field's decoded value sits in a record's field-value buffer, and reads and
 * writes those values through FieldValues, a view over that buffer and the field list.
 * layoutValueBuffer must run on the field list first, because every accessor finds its bytes at
 * the valueOffset it assigns. A numeric field uses one of three encodings, chosen by its decimals
 * and width: a double, a 4-byte integer or an 8-byte integer. Each getter and its setter branch on
 * the same tests, so they agree on the encoding. Values go through memcpy because offsets are
 * unaligned.
 */
#include "engine/field_values.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

uint32_t valueWidth(const FieldDef& f) {
    switch (f.type) {
        // One length byte, then up to length text bytes.
        case 'C': return f.length + 1u;
        // Room for a 10-character date text even when a damaged header
        // gives a date field a length other than 8.
        case 'D': return f.length + 3u < 11u ? 11u : f.length + 3u;
        // Example: N(5,2) gets 8 bytes for a double, N(5,0) gets 4 bytes for an int32, and N(12,0)
        // is wideInteger and gets 8 bytes for an int64.
        case 'N': case 'F': return f.decimals > 0 || wideInteger(f) ? 8u : 4u;
        case 'L': return 1u;
        default: return 4u;  // M
    }
}

uint32_t layoutValueBuffer(std::vector<FieldDef>& fields) {
    uint32_t offset = 1;  // the deleted flag
    // Example: fields C(10) and L(1) get offsets 1 and 12, and the buffer size is 13.
    for (FieldDef& f : fields) {
        f.valueOffset = offset;
        offset += valueWidth(f);
    }
    return offset;
}

std::string FieldValues::text(int n) const {
    const uint8_t* p = at(n);
    // Only p[0] bytes are read, so any text left after it in the slot is ignored; a zero length
    // byte gives an empty string.
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

int64_t FieldValues::integer(int n) const {
    if (def(n).decimals > 0) {
        double v = number(n);
        // The negated comparison also rejects NaN, so NaN and magnitudes of 9.2e18 or more read as
        // 0 instead of reaching an undefined cast.
        if (!(std::fabs(v) < 9.2e18)) return 0;
        return static_cast<int64_t>(v);
    }
    if (wideInteger(def(n))) {
        int64_t v;
        std::memcpy(&v, at(n), sizeof v);
        return v;
    }
    int32_t v;
    std::memcpy(&v, at(n), sizeof v);
    // INT32_MIN is the narrow overflow marker written by setInteger; it is widened to
    // kIntegerOverflow so callers see one marker for both widths.
    return v == INT32_MIN ? kIntegerOverflow : v;
}

bool FieldValues::logical(int n) const { return *at(n) != 0; }

uint32_t FieldValues::block(int n) const {
    uint32_t v;
    std::memcpy(&v, at(n), sizeof v);
    return v;
}

void FieldValues::setText(int n, std::string_view text) const {
    const FieldDef& f = def(n);
    // Date text is capped at 10 characters whatever the field length, and valueWidth reserves at
    // least 11 bytes for that. C text is cut at the length, so "ABCDEF" into C(4) stores 4 and
    // "ABCD".
    size_t limit = f.type == 'D' ? 10 : f.length;
    size_t len = text.size() < limit ? text.size() : limit;
    uint8_t* p = at(n);
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, text.data(), len);
}

// A field without decimals gets the value truncated toward zero: 2.7 becomes 2 and -2.7 becomes
// -2.
void FieldValues::setNumber(int n, double v) const {
    if (def(n).decimals > 0) {
        std::memcpy(at(n), &v, sizeof v);
        return;
    }
    // Beyond 2^63 no integer field can show the value.
    setInteger(n, std::fabs(v) < 9.2e18 ? static_cast<int64_t>(v) : kIntegerOverflow);
}

void FieldValues::setInteger(int n, int64_t v) const {
    if (def(n).decimals > 0) {
        // Routed through setNumber, which stores the double without rounding it to the field's
        // decimals.
        setNumber(n, static_cast<double>(v));
        return;
    }
    if (wideInteger(def(n))) {
        std::memcpy(at(n), &v, sizeof v);
        return;
    }
    // At most 9 digits: INT32_MIN (11 characters) marks a value that does
    // not fit and is written as '*'.
    int32_t narrow = v > INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : INT32_MIN;
    // Example: 3000000000 on a 4-byte field stores INT32_MIN. A value of exactly INT32_MIN also
    // becomes the marker, because the test excludes it.
    std::memcpy(at(n), &narrow, sizeof narrow);
}

void FieldValues::setLogical(int n, bool v) const { *at(n) = v ? 1 : 0; }

void FieldValues::setBlock(int n, uint32_t v) const { std::memcpy(at(n), &v, sizeof v); }

}  // namespace engine
