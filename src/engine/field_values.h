// The decoded record ("field-value buffer") of a workarea.
//
// Laid out in field order after one leading byte (the deleted flag as a
// boolean). Widths per field:
//   C        length + 1   a length byte, then the text
//   D        length + 3   a length byte, then up to 10 characters of date text
//   N, F     8            64-bit float when the field has decimals
//   N, F     4            signed 32-bit integer when it has none and is at
//                         most 9 digits wide
//   N, F     8            signed 64-bit integer when it has none and is
//                         wider (a 32-bit integer would lose values)
//   M        4            memo block number (unsigned)
//   L        1            boolean
// Multi-byte values are stored in host byte order and read with memcpy (the
// buffer has no alignment). A caller may supply the buffer (USE with a
// buffer); its size must equal valueBufferSize() of the field list.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FieldDef {
    std::string name;       // upper case, at most 10 characters
    char type = 'C';        // C, D, F, L, M or N (B, G, P read as M)
    uint8_t length = 0;
    uint8_t decimals = 0;
    uint16_t offset = 0;    // byte offset in the raw record (first field at 1)
    uint32_t valueOffset = 0;  // byte offset in the field-value buffer
};

// Fields without decimals wider than 9 digits hold 64-bit integers.
inline bool wideInteger(const FieldDef& f) {
    return (f.type == 'N' || f.type == 'F') && f.decimals == 0 && f.length > 9;
}
// The integer an N/F field holds when a value did not fit its range.
constexpr int64_t kIntegerOverflow = INT64_MIN;

// Width of one field in the field-value buffer.
uint32_t valueWidth(const FieldDef& f);
// Assigns valueOffset to every field; returns the buffer size.
uint32_t layoutValueBuffer(std::vector<FieldDef>& fields);

// Typed view of a field-value buffer.
class FieldValues {
public:
    FieldValues() = default;
    FieldValues(uint8_t* data, const std::vector<FieldDef>* fields) : data_(data), fields_(fields) {}

    uint8_t* data() const { return data_; }
    bool deleted() const { return data_[0] != 0; }
    void setDeleted(bool d) const { data_[0] = d ? 1 : 0; }

    // Field numbers count from 1.
    std::string text(int n) const;          // C and D
    double number(int n) const {            // N/F (either width)
        const FieldDef& f = def(n);
        if (f.decimals == 0) return static_cast<double>(integer(n));
        double v;
        std::memcpy(&v, data_ + f.valueOffset, sizeof v);
        return v;
    }
    int64_t integer(int n) const;           // N/F without decimals
    bool logical(int n) const;
    uint32_t block(int n) const;

    void setText(int n, std::string_view text) const;  // C (cut) and D (date text)
    // N/F; integers are truncated, and a value outside the field's integer
    // range is kept as a marker that gather writes as '*' (it never fits).
    void setNumber(int n, double v) const;
    void setInteger(int n, int64_t v) const;
    void setLogical(int n, bool v) const;
    void setBlock(int n, uint32_t v) const;

private:
    const FieldDef& def(int n) const { return (*fields_)[static_cast<size_t>(n - 1)]; }
    uint8_t* at(int n) const { return data_ + def(n).valueOffset; }

    uint8_t* data_ = nullptr;
    const std::vector<FieldDef>* fields_ = nullptr;
};

}  // namespace engine
