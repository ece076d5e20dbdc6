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

}  // namespace

double parseStoredNumber(std::string_view text) {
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
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        int n = static_cast<int>(i + 1);
        std::string_view stored(reinterpret_cast<const char*>(raw + f.offset), f.length);
        switch (f.type) {
            case 'C': values.setText(n, stored); break;
            case 'D': values.setText(n, dateTextFromStored(stored, fmt)); break;
            case 'N':
            case 'F':
                if (f.decimals > 0) values.setNumber(n, parseStoredNumber(stored));
                else values.setInteger(n, parseStoredInteger(stored));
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
