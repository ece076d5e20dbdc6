#include "engine/record_codec.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool isPlainNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

// Plain decimal text ([spaces][sign]digits[.digits][spaces]) of at most 15
// digits, as nearly every stored number is: its digits make an integer that
// a double holds exactly, and one division by an exact power of ten rounds
// correctly, so the result is strtod's. False for anything else.
bool parseShortDecimal(std::string_view s, double& out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d <= 9) {
            if (++count > 15) return false;
            digits = digits * 10 + d;
            decimals += point ? 1 : 0;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    double v = static_cast<double>(digits) / kPow10[decimals];
    out = negative ? -v : v;
    return true;
}

}  // namespace

double parseStoredNumber(std::string_view text) {
    double quick;
    if (parseShortDecimal(text, quick)) return quick;
    std::string_view t = trimmed(text);
    if (!isPlainNumber(t)) return 0;
    return std::strtod(std::string(t).c_str(), nullptr);
}

int64_t parseStoredInteger(std::string_view text) {
    std::string t(trimmed(text));
    if (!isPlainNumber(t)) return 0;
    if (t.find_first_of(".eE") == std::string::npos) {
        errno = 0;
        long long v = std::strtoll(t.c_str(), nullptr, 10);
        return errno == ERANGE ? 0 : static_cast<int64_t>(v);
    }
    double v = std::strtod(t.c_str(), nullptr);
    if (!(std::fabs(v) < 9.2e18)) return 0;
    return static_cast<int64_t>(v);
}

std::string formatStoredInteger(int64_t value, int width) {
    if (width <= 0) return "";
    std::string s = value == kIntegerOverflow ? std::string() : std::to_string(value);
    if (s.empty() || s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

std::string formatStoredNumber(double value, int width, int decimals) {
    if (width <= 0) return "";
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(width), '*');
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
    // A value that rounds to zero is written without a sign.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

bool parseStoredLogical(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

uint32_t parseStoredBlock(std::string_view text) {
    std::string_view t = trimmed(text);
    uint64_t v = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > 0xFFFFFFFFu) return 0;
    }
    return static_cast<uint32_t>(v);
}

std::string formatStoredBlock(uint32_t block, int width) {
    if (block == 0) return std::string(static_cast<size_t>(width), ' ');
    std::string s = std::to_string(block);
    if (s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

void scatterRecord(const uint8_t* raw, const std::vector<FieldDef>& fields, const FieldValues& values,
                   const DateFormat& fmt) {
    values.setDeleted(raw[0] == '*');
    // This runs for every record a scan passes: the field list and the
    // buffer are held in locals (stores into the byte buffer would otherwise
    // reload them), and C, D and N with decimals go straight into their slots.
    const FieldDef* const defs = fields.data();
    const size_t count = fields.size();
    uint8_t* const base = values.data();
    for (size_t i = 0; i < count; ++i) {
        const FieldDef& f = defs[i];
        int n = static_cast<int>(i + 1);
        std::string_view stored(reinterpret_cast<const char*>(raw + f.offset), f.length);
        uint8_t* slot = base + f.valueOffset;
        switch (f.type) {
            case 'C':
                slot[0] = f.length;
                // memmove stays a call to the C library's copy, where the
                // compiler would expand memcpy into a slow string instruction.
                std::memmove(slot + 1, stored.data(), f.length);
                break;
            case 'D': {
                char text[10];
                slot[0] = static_cast<uint8_t>(dateTextFromStored(stored, fmt, text));
                std::memcpy(slot + 1, text, sizeof text);  // a date's slot holds 10 characters
                break;
            }
            case 'N':
            case 'F':
                if (f.decimals > 0) {
                    double v;
                    if (!parseShortDecimal(stored, v)) v = parseStoredNumber(stored);
                    std::memcpy(slot, &v, sizeof v);
                } else {
                    values.setInteger(n, parseStoredInteger(stored));
                }
                break;
            case 'L': values.setLogical(n, f.length > 0 && parseStoredLogical(stored[0])); break;
            default: values.setBlock(n, parseStoredBlock(stored)); break;
        }
    }
}

void gatherRecord(const FieldValues& values, const std::vector<FieldDef>& fields, uint8_t* raw,
                  const DateFormat& fmt) {
    raw[0] = values.deleted() ? '*' : ' ';
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        int n = static_cast<int>(i + 1);
        std::string stored;
        switch (f.type) {
            case 'C': stored = values.text(n); break;
            case 'D': stored = storedFromDateText(values.text(n), fmt); break;
            case 'N':
            case 'F':
                stored = f.decimals > 0 ? formatStoredNumber(values.number(n), f.length, f.decimals)
                                        : formatStoredInteger(values.integer(n), f.length);
                break;
            case 'L': stored.assign(1, values.logical(n) ? 'T' : 'F'); break;
            default: stored = formatStoredBlock(values.block(n), f.length); break;
        }
        stored.resize(f.length, ' ');
        std::memcpy(raw + f.offset, stored.data(), f.length);
    }
}

}  // namespace engine
