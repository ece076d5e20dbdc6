#include "engine/field_values.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

uint32_t valueWidth(const FieldDef& f) {
    switch (f.type) {
        case 'C': return f.length + 1u;
        // Room for a 10-character date text even when a damaged header
        // gives a date field a length other than 8.
        case 'D': return f.length + 3u < 11u ? 11u : f.length + 3u;
        case 'N': case 'F': return f.decimals > 0 ? 8u : 4u;
        case 'L': return 1u;
        default: return 4u;  // M
    }
}

uint32_t layoutValueBuffer(std::vector<FieldDef>& fields) {
    uint32_t offset = 1;  // the deleted flag
    for (FieldDef& f : fields) {
        f.valueOffset = offset;
        offset += valueWidth(f);
    }
    return offset;
}

std::string FieldValues::text(int n) const {
    const uint8_t* p = at(n);
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

double FieldValues::number(int n) const {
    if (def(n).decimals > 0) {
        double v;
        std::memcpy(&v, at(n), sizeof v);
        return v;
    }
    return integer(n);
}

int32_t FieldValues::integer(int n) const {
    if (def(n).decimals > 0) {
        double v = number(n);
        if (!(std::fabs(v) < 2147483648.0)) return 0;
        return static_cast<int32_t>(v);
    }
    int32_t v;
    std::memcpy(&v, at(n), sizeof v);
    return v;
}

bool FieldValues::logical(int n) const { return *at(n) != 0; }

uint32_t FieldValues::block(int n) const {
    uint32_t v;
    std::memcpy(&v, at(n), sizeof v);
    return v;
}

void FieldValues::setText(int n, std::string_view text) const {
    const FieldDef& f = def(n);
    size_t limit = f.type == 'D' ? 10 : f.length;
    size_t len = text.size() < limit ? text.size() : limit;
    uint8_t* p = at(n);
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, text.data(), len);
}

void FieldValues::setNumber(int n, double v) const {
    if (def(n).decimals > 0) {
        std::memcpy(at(n), &v, sizeof v);
        return;
    }
    setInteger(n, std::fabs(v) < 2147483648.0 ? static_cast<int32_t>(v) : 0);
}

void FieldValues::setInteger(int n, int32_t v) const {
    if (def(n).decimals > 0) {
        setNumber(n, v);
        return;
    }
    std::memcpy(at(n), &v, sizeof v);
}

void FieldValues::setLogical(int n, bool v) const { *at(n) = v ? 1 : 0; }

void FieldValues::setBlock(int n, uint32_t v) const { std::memcpy(at(n), &v, sizeof v); }

}  // namespace engine
