/*
 * Converts records between the raw fixed-width form and the field-value buffer, and converts
 * stored field text to and from numbers, logicals and block numbers. scatterPlan turns the field
 * definitions into steps once. scatterRecord then walks those steps for each record, trying the
 * strict fast parsers first and falling back to the general trim-check-strtod/strtoll parsers when
 * they refuse the text. gatherRecord goes the other way, formatting each field and padding it to
 * its length. scatterRecord keeps one static DateLayout and rebuilds it only when the date
 * format's code or century changes.
 */
#include "engine/record_codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Powers of ten a double holds exactly.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Only spaces are removed; a tab stays, so isPlainNumber later rejects text such as "12\t".
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Accepts [sign]digits[.digits][e[sign]digits] and nothing else, with no surrounding spaces. For
// example "5.", ".5" and "-1e3" pass, while "-", "." and "1e" fail.
bool isPlainNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // digits counts both sides of the point, so ".5" passes but a lone "." does not.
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
    // Trims by moving i and n inward rather than copying the text.
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        // For bytes below '0' the unsigned subtraction wraps to a large value, so the single d <=
        // 9 test rejects both sides.
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d <= 9) {
            // Fifteen digits keep the integer exact in a double, and because decimals never
            // exceeds count, kPow10[decimals] stays in range. A second '.' reaches the final else
            // and fails.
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
    // Example: "  -12.50 " gives digits 1250 and decimals 2, so 1250 / 100 = 12.5, which is then
    // negated.
    double v = static_cast<double>(digits) / kPow10[decimals];
    out = negative ? -v : v;
    return true;
}

}  // namespace

double parseStoredNumber(std::string_view text) {
    double quick;
    // Text such as "1e3" or 16 or more digits misses the fast path. The check before strtod makes
    // "12abc" give 0 instead of 12.
    if (parseShortDecimal(text, quick)) return quick;
    std::string_view t = trimmed(text);
    if (!isPlainNumber(t)) return 0;
    return std::strtod(std::string(t).c_str(), nullptr);
}

int64_t parseStoredInteger(std::string_view text) {
    std::string t(trimmed(text));
    if (!isPlainNumber(t)) return 0;
    // Without a point or exponent, strtoll is exact across the whole 64-bit range, and
    // out-of-range text gives 0.
    if (t.find_first_of(".eE") == std::string::npos) {
        errno = 0;
        long long v = std::strtoll(t.c_str(), nullptr, 10);
        return errno == ERANGE ? 0 : static_cast<int64_t>(v);
    }
    double v = std::strtod(t.c_str(), nullptr);
    // 9.2e18 stays under the int64 limit, and "1e400" (infinity) fails the test. The cast
    // truncates toward zero: "12.9" gives 12 and "-12.9" gives -12.
    if (!(std::fabs(v) < 9.2e18)) return 0;
    return static_cast<int64_t>(v);
}

std::string formatStoredInteger(int64_t value, int width) {
    if (width <= 0) return "";
    // The overflow marker becomes an empty string, which the next line turns into stars. For
    // example, 42 at width 5 gives "   42" and 12345 at width 4 gives "****".
    std::string s = value == kIntegerOverflow ? std::string() : std::to_string(value);
    if (s.empty() || s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

std::string formatStoredNumber(double value, int width, int decimals) {
    if (width <= 0) return "";
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(width), '*');
    char buf[400];
    // to_chars writes what printf's "%.*f" writes, without the locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // When to_chars reports an error, snprintf fills the buffer instead. Its return can exceed
    // what it wrote, hence the clamp below.
    int n = ec == std::errc{} ? static_cast<int>(end - buf) : std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf, n > 0 ? std::min(static_cast<size_t>(n), sizeof buf - 1) : 0);
    // A value that rounds to zero is written without a sign.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    // Example: 1234.5 with 2 decimals is "1234.50", 7 characters, so width 6 gives "******".
    if (s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

// Every other byte, including 'F', 'N' and a space, is false.
bool parseStoredLogical(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

// Blank text gives 0, meaning no memo. Any non-digit, or a value past 32 bits, also gives 0. The
// check inside the loop keeps v from overflowing 64 bits.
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
    // Block 0 is written as spaces, which parseStoredBlock reads back as 0.
    if (block == 0) return std::string(static_cast<size_t>(width), ' ');
    std::string s = std::to_string(block);
    if (s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

namespace {

// Stored text of an N/F field with decimals as gather writes it: right-
// aligned [sign]digits.fraction with the point where the field's decimals
// put it, at most 15 digits in all. Its value is parseShortDecimal's (the
// same integer divided by the same power of ten). False for anything else.
inline bool parseFixedDecimal(const char* s, int length, int decimals, double& out) {
    // Example: "  -12.50" with length 8 and decimals 2 puts the point at index 5, giving digits
    // 1250 and -12.5.
    const int point = length - decimals - 1;
    // There must be at least one byte before the point, and decimals up to 15 keeps kPow10 in
    // range.
    if (point < 1 || decimals > 15 || s[point] != '.') return false;
    int i = 0;
    while (i < point && s[i] == ' ') ++i;
    bool negative = false;
    if (i < point && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // At least one integer digit is required, and all digits together must not exceed 15. A space
    // between digits fails here, leaving the fallback parsers to decide.
    if (i == point || (point - i) + decimals > 15) return false;
    uint64_t digits = 0;
    for (; i < point; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return false;
        digits = digits * 10 + d;
    }
    for (i = point + 1; i < length; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return false;
        digits = digits * 10 + d;
    }
    const double v = static_cast<double>(digits) / kPow10[decimals];
    out = negative ? -v : v;
    return true;
}

// Integer text of an N/F field without decimals: [spaces][sign]digits
// [spaces] of at most 18 digits, as every stored integer is; the value is
// strtoll's. False for anything else.
bool parseShortInteger(std::string_view s, int64_t& out) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Eighteen digits stay below 2^63, so v cannot overflow.
    if (i == n || n - i > 18) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return false;
        v = v * 10 + d;
    }
    out = negative ? -v : v;
    return true;
}

// A date text made of the stored YYYYMMDD: three parts (where each starts
// in the stored text and how long it is) joined by the separator, and the
// blank text of the format.
struct DateLayout {
    // from is each part's offset in YYYYMMDD and width its length. With century the year is taken
    // from offset 0 with width 4; without it, from offset 2 with width 2.
    uint8_t from[3] = {}, width[3] = {};
    char blank[10] = {};
    uint8_t length = 0;
    char separator = '.';

    explicit DateLayout(const DateFormat& fmt) : separator(fmt.separator()) {
        const int code = fmt.effectiveCode();
        // Code 0 orders the parts MDY, code 1 orders them YMD, and any other code orders them DMY.
        const char* order = code == 0 ? "MDY" : code == 1 ? "YMD" : "DMY";
        for (int part = 0; part < 3; ++part) {
            const char p = order[part];
            from[part] = p == 'Y' ? (fmt.century ? 0 : 2) : p == 'M' ? 4 : 6;
            width[part] = p == 'Y' && fmt.century ? 4 : 2;
        }
        length = static_cast<uint8_t>(width[0] + width[1] + width[2] + 2);
        std::memset(blank, ' ', sizeof blank);
        // The template overwrites at most 10 bytes, so a shorter template stays padded with
        // spaces.
        fmt.blankTemplate().copy(blank, sizeof blank);
    }

    void write(const uint8_t* stored, uint8_t* slot) const {
        static constexpr char kBlank[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        // A slot holds a length byte followed by the text.
        slot[0] = length;
        uint8_t* out = slot + 1;
        // Eight spaces mean an empty date and produce the blank text. Any other bytes are copied
        // without checks.
        if (std::memcmp(stored, kBlank, 8) == 0) {
            std::memcpy(out, blank, sizeof blank);
            return;
        }
        for (int part = 0; part < 3; ++part) {
            if (part > 0) *out++ = static_cast<uint8_t>(separator);
            if (width[part] == 4) {
                std::memcpy(out, stored + from[part], 4);
            } else {
                std::memcpy(out, stored + from[part], 2);
            }
            out += width[part];
        }
    }
};

}  // namespace

std::vector<ScatterStep> scatterPlan(const std::vector<FieldDef>& fields) {
    std::vector<ScatterStep> plan;
    plan.reserve(fields.size());
    for (const FieldDef& f : fields) {
        ScatterStep step;
        step.from = f.offset;
        step.to = f.valueOffset;
        step.length = f.length;
        step.decimals = f.decimals;
        switch (f.type) {
            case 'C': step.kind = ScatterStep::Text; break;
            case 'D': step.kind = ScatterStep::Date; break;
            case 'N':
            case 'F':
                // wideInteger decides between the 64-bit and 32-bit integer slot when a field has
                // no decimals.
                step.kind = f.decimals > 0  ? ScatterStep::Decimal
                            : wideInteger(f) ? ScatterStep::Int64
                                             : ScatterStep::Int32;
                break;
            case 'L': step.kind = ScatterStep::Logical; break;
            // Every other type, including M, decodes as a block number.
            default: step.kind = ScatterStep::Block; break;
        }
        plan.push_back(step);
    }
    return plan;
}

void scatterRecord(const uint8_t* raw, const std::vector<ScatterStep>& plan, uint8_t* values, const DateFormat& fmt) {
    // The first value byte is the deleted flag, 1 when the raw deletion byte is '*'.
    values[0] = raw[0] == '*' ? 1 : 0;
    // The layout of the date format last used (the format rarely changes;
    // the engine runs on one thread).
    static DateLayout dates(fmt);
    // Built from the format of the first call. A later format with a different code or century
    // replaces the layout.
    static DateFormat datesFor = fmt;
    if (fmt.code != datesFor.code || fmt.century != datesFor.century) {
        dates = DateLayout(fmt);
        datesFor = fmt;
    }
    for (const ScatterStep& f : plan) {
        const uint8_t* bytes = raw + f.from;
        const std::string_view stored(reinterpret_cast<const char*>(bytes), f.length);
        uint8_t* slot = values + f.to;
        switch (f.kind) {
            case ScatterStep::Text:
                slot[0] = f.length;
                // memmove stays a call to the C library's copy, where the
                // compiler would expand memcpy into a slow string instruction.
                std::memmove(slot + 1, bytes, f.length);
                break;
            case ScatterStep::Date:
                // Eight-byte dates use the prebuilt layout. Other lengths go through
                // dateTextFromStored, which fills 10 bytes and returns the text length.
                if (f.length == 8) {
                    dates.write(bytes, slot);
                } else {
                    char text[10];
                    slot[0] = static_cast<uint8_t>(dateTextFromStored(stored, fmt, text));
                    std::memcpy(slot + 1, text, sizeof text);
                }
                break;
            case ScatterStep::Decimal: {
                double v;
                // Tried in order: the fixed layout gather writes, then any short decimal, then the
                // full parser.
                if (!parseFixedDecimal(stored.data(), f.length, f.decimals, v) && !parseShortDecimal(stored, v))
                    v = parseStoredNumber(stored);
                std::memcpy(slot, &v, sizeof v);
                break;
            }
            case ScatterStep::Int32:
            case ScatterStep::Int64: {
                int64_t v;
                if (!parseShortInteger(stored, v)) v = parseStoredInteger(stored);
                if (f.kind == ScatterStep::Int64) {
                    std::memcpy(slot, &v, sizeof v);
                } else {
                    // INT32_MIN marks a value the field cannot hold.
                    const int32_t narrow = v > INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : INT32_MIN;
                    std::memcpy(slot, &narrow, sizeof narrow);
                }
                break;
            }
            // A zero-length logical field reads as false.
            case ScatterStep::Logical: slot[0] = f.length > 0 && parseStoredLogical(static_cast<char>(bytes[0])) ? 1 : 0; break;
            case ScatterStep::Block: {
                const uint32_t block = parseStoredBlock(stored);
                std::memcpy(slot, &block, sizeof block);
                break;
            }
        }
    }
}

void gatherRecord(const FieldValues& values, const std::vector<FieldDef>& fields, uint8_t* raw,
                  const DateFormat& fmt) {
    // Mirrors scatter's deleted flag: '*' when deleted, otherwise a space.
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
        // Pads short texts with spaces and cuts longer ones to the field length. The numeric and
        // block formatters already return exactly that length when it is positive.
        stored.resize(f.length, ' ');
        std::memcpy(raw + f.offset, stored.data(), f.length);
    }
}

}  // namespace engine
