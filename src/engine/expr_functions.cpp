// The functions of the expression language.
//
// Choices where the language leaves the detail open:
//   - Counts and positions (LEFT, SUBSTR, REPLICATE, CHR, ...) are truncated
//     toward zero; a negative count takes nothing.
//   - SUBSTR and STUFF: a start below 1 counts as 1; a start beyond the text
//     gives "" (SUBSTR) or appends (STUFF); the count is cut to the text.
//   - AT("", c) is 0, as "" $ c is false. ASC("") is 0.
//   - CHR(n) is the byte n modulo 256, always one character.
//   - MOD(a, 0) reports division by zero and gives a: the remainder
//     a - 0 * q whatever the quotient q.
//   - DAY, MONTH, YEAR and DOW of an empty date are 0.
//   - SOUNDEX keeps the first character as it is when it is not a letter
//     (an empty text gives "0000"); the first letter's group counts for the
//     collapsing of repeats, as in the standard code (Pfister is P236).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/date_text.h"
#include "engine/errors.h"
#include "engine/expr_date_names.h"
#include "engine/expr_machine.h"
#include "engine/expr_messages.h"
#include "engine/expr_number.h"
#include "engine/expr_opcodes.h"
#include "engine/latin2.h"

namespace engine::expr {
namespace {

// A number as a count: truncated toward zero, NaN as 0, kept in a range
// where arithmetic on it cannot overflow.
long long whole(double v) {
    if (std::isnan(v)) return 0;
    if (v > 1e15) return 1000000000000000LL;
    if (v < -1e15) return -1000000000000000LL;
    return static_cast<long long>(v);
}

// The Latin-2 case maps as 256-byte tables, built once from our own case
// conversion so UPPER() and UpperStr agree.
std::string allBytes() {
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    return all;
}

const char* caseTable(bool upper) {
    static const std::string kUpper = UpperStr(allBytes());
    static const std::string kLower = LowerStr(allBytes());
    return upper ? kUpper.data() : kLower.data();
}

// Whether the table maps the ASCII half as plain ASCII case conversion does
// (then runs of ASCII bytes are converted by arithmetic, many at a time).
bool plainAscii(const char* table, bool upper) {
    for (int c = 0; c < 128; ++c) {
        const int plain = upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (static_cast<unsigned char>(table[c]) != plain) return false;
    }
    return true;
}

// Eight ASCII bytes at once: the letters from first to first + 25 get bit
// 0x20 flipped (every byte of w is below 0x80).
inline uint64_t flipCase8(uint64_t w, unsigned char first) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const uint64_t atLeastFirst = (w + (0x80 - first) * kOnes) & kHigh;
    const uint64_t pastLast = (w + (0x80 - first - 26) * kOnes) & kHigh;
    return w ^ ((atLeastFirst & ~pastLast) >> 2);
}

void changeCase(Machine& m, Slot& x, bool upper) {
    const char* table = caseTable(upper);
    static const bool plain[2] = {plainAscii(caseTable(false), false), plainAscii(caseTable(true), true)};
    const char* from = x.s;
    size_t n = x.len;
    char* to = x.region >= 0 ? m.poolAt(from) : m.claim(x, m.markOf(&x, 1), n);
    size_t i = 0;
    if (plain[upper ? 1 : 0]) {
        const unsigned char first = upper ? 'a' : 'A';
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, from + i, 8);
            // The bytes from 0x80 up go through the table, one by one; the
            // others, zeroed in their places meanwhile, by arithmetic.
            uint64_t high = w & 0x8080808080808080ULL;
            const uint64_t highBytes = (high >> 7) * 0xFF;
            uint64_t out = flipCase8(w & ~highBytes, first);
            for (; high != 0; high &= high - 1) {
                const int shift = __builtin_ctzll(high) - 7;
                const uint64_t c = static_cast<unsigned char>(table[(w >> shift) & 0xFF]);
                out |= c << shift;
            }
            std::memcpy(to + i, &out, 8);
        }
    }
    for (; i < n; ++i) to[i] = table[static_cast<unsigned char>(from[i])];
}

void trim(Slot& x, bool leading, bool trailing) {
    std::string_view t = x.text();
    if (leading)
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (trailing)
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    x.s = t.data();
    x.len = static_cast<uint32_t>(t.size());
}

// Keeps count characters from start (0-based) of the text, in place.
void keep(Slot& x, long long start, long long count) {
    long long len = x.len;
    if (start < 0) start = 0;
    if (start > len) start = len;
    if (count < 0) count = 0;
    if (count > len - start) count = len - start;
    x.s += start;
    x.len = static_cast<uint32_t>(count);
}

void stuff(Machine& m, Slot* a) {
    std::string_view c = a[0].text(), r = a[3].text();
    long long len = static_cast<long long>(c.size());
    long long start = whole(a[1].num) - 1;
    start = start < 0 ? 0 : start > len ? len : start;
    long long count = whole(a[2].num);
    count = count < 0 ? 0 : count > len - start ? len - start : count;
    m.scratch.assign(c.substr(0, start));
    m.scratch.append(r);
    m.scratch.append(c.substr(start + count));
    m.setText(a[0], m.markOf(a, 4), m.scratch);
}

void replicate(Machine& m, Slot* a) {
    long long n = whole(a[1].num);
    size_t len = a[0].len;
    uint32_t mark = m.markOf(a, 1);
    if (n <= 0 || len == 0) return m.setText(a[0], mark, "");
    if (static_cast<double>(len) * static_cast<double>(n) > 1e9 || !m.fits(mark, len * n))
        throw PoolOverflow{};
    m.scratch.clear();
    for (long long i = 0; i < n; ++i) m.scratch.append(a[0].s, len);
    m.setText(a[0], mark, m.scratch);
}

void space(Machine& m, Slot& x) {
    long long n = whole(x.num);
    if (n < 0) n = 0;
    uint32_t mark = m.markOf(&x, 1);
    if (!m.fits(mark, static_cast<size_t>(n))) throw PoolOverflow{};
    std::memset(m.claim(x, mark, static_cast<size_t>(n)), ' ', static_cast<size_t>(n));
}

void str(Machine& m, Slot* a, int argc) {
    // Widths beyond the pool fail below; the clamps keep them within int.
    long long len = std::clamp(argc > 1 ? whole(a[1].num) : 10LL, -1LL, 1LL << 30);
    long long dec = std::clamp(argc > 2 ? whole(a[2].num) : 0LL, -1LL, 1LL << 30);
    uint32_t mark = m.markOf(a, argc);
    if (len > 0 && !m.fits(mark, static_cast<size_t>(len))) throw PoolOverflow{};
    formatStr(a[0].num, static_cast<int>(len), static_cast<int>(dec), m.scratch);
    m.setText(a[0], mark, m.scratch);
}

char soundexDigit(char c) {
    static const char kDigits[] = "01230120022455012623010202";  // A..Z
    return kDigits[c - 'A'];
}

// SOUNDEX: the first character kept, then the digits of the letter groups,
// repeats of a digit collapsed unless a 0 (vowel, H, W, Y) separates them,
// 0s dropped, padded with '0' to four characters; at most 100 characters of
// the text are considered.
void soundex(Machine& m, Slot& x) {
    std::string_view t = x.text().substr(0, 100);
    char code[4] = {'0', '0', '0', '0'};
    size_t n = 0;
    char last = '\0';
    for (size_t i = 0; i < t.size() && n < 4; ++i) {
        char c = upperChar(t[i]);
        bool letter = c >= 'A' && c <= 'Z' && (t[i] & 0x80) == 0;
        if (i == 0) {
            code[n++] = letter ? c : t[i];
            last = letter ? soundexDigit(c) : '\0';
            continue;
        }
        if (!letter) continue;
        char d = soundexDigit(c);
        if (d != '0' && d != last) code[n++] = d;
        last = d;
    }
    m.setText(x, m.markOf(&x, 1), std::string_view(code, 4));
}

void dateToText(Machine& m, Slot& x, bool stored) {
    double dn = x.num;
    uint32_t mark = m.markOf(&x, 1);
    if (stored) {
        char* p = m.claim(x, mark, 8);
        if (!isValidDayNumber(dn)) return static_cast<void>(std::memset(p, ' ', 8));
        CivilDate c = civilFromDayNumber(dn);
        int parts[] = {c.year / 1000, c.year / 100 % 10, c.year / 10 % 10, c.year % 10,
                       c.month / 10,  c.month % 10,      c.day / 10,       c.day % 10};
        for (int i = 0; i < 8; ++i) p[i] = static_cast<char>('0' + parts[i]);
        return;
    }
    DateFormat fmt = m.host->dateFormat();
    m.scratch = isValidDayNumber(dn) ? formatDateText(civilFromDayNumber(dn), fmt) : fmt.blankTemplate();
    m.setText(x, mark, m.scratch);
}

double textToDate(Machine& m, std::string_view text) {
    CivilDate c;
    if (!parseDateText(text.substr(0, 10), m.host->dateFormat(), c)) return kEmptyDate;
    return dayNumber(c.year, c.month, c.day);
}

// DAY, MONTH, YEAR, DOW, CDOW and CMONTH.
void datePart(Machine& m, Slot& x, Op op) {
    bool valid = isValidDayNumber(x.num);
    CivilDate c = valid ? civilFromDayNumber(x.num) : CivilDate{};
    int code = op == Op::Cdow || op == Op::Cmonth ? m.host->dateFormat().effectiveCode() : 0;
    switch (op) {
        case Op::Day: return x.setNumber(c.day);
        case Op::Month: return x.setNumber(c.month);
        case Op::Year: return x.setNumber(c.year);
        case Op::Dow: return x.setNumber(valid ? weekday(x.num) : 0);
        case Op::Cdow:
            return x.setView(valid ? weekdayName(code, weekday(x.num)) : blankName(weekdayWidth(code)));
        default:
            return x.setView(valid ? monthName(code, c.month) : blankName(monthWidth(code)));
    }
}

void divideByZero(Machine& m) {
    m.error->code = err::DivideByZero;
    m.error->detail = kDivideByZero;
}

// Functions of text operands with a number or date result.
void measure(Machine& m, Slot* a, Op op) {
    std::string_view x = a[0].text();
    double result = 0;
    switch (op) {
        case Op::Asc: result = x.empty() ? 0 : static_cast<unsigned char>(x[0]); break;
        case Op::At: {
            size_t at = x.empty() ? std::string_view::npos : a[1].text().find(x);
            result = at == std::string_view::npos ? 0 : static_cast<double>(at + 1);
            break;
        }
        case Op::Len: result = static_cast<double>(x.size()); break;
        case Op::Val: result = readNumber(x); break;
        default: result = textToDate(m, x); break;
    }
    m.release(a, op == Op::At ? 2 : 1);
    a[0].setNumber(result);
}

void numeric(Machine& m, Slot* a, Op op) {
    double& x = a[0].num;
    double y = a[1].num;
    switch (op) {
        case Op::Abs: x = std::fabs(x); break;
        case Op::Int: x = std::trunc(x); break;
        case Op::Max: x = x > y ? x : y; break;
        case Op::Min: x = x < y ? x : y; break;
        case Op::Round: {
            // Cut toward zero: the integer part plus the fraction's first n
            // decimals. No decimals leave the integer part; beyond 308 a
            // double has no decimals left to cut.
            long long n = whole(y);
            double integral = std::trunc(x);
            if (n <= 0) x = integral;
            else if (n <= 308) {
                double scale = std::pow(10.0, static_cast<double>(n));
                x = integral + std::trunc((x - integral) * scale) / scale;
            }
            break;
        }
        default: {  // Mod
            double b = std::trunc(y);
            x = std::trunc(x);
            if (b == 0) divideByZero(m);
            else x = std::fmod(x, b);
            break;
        }
    }
}

}  // namespace

void applyFunction(Op op, Machine& m, Slot* a, int argc) {
    Slot& x = a[0];
    switch (op) {
        case Op::Abs: case Op::Int: case Op::Max: case Op::Min: case Op::Round: case Op::Mod:
            return numeric(m, a, op);
        case Op::Asc: case Op::At: case Op::Len: case Op::Val: case Op::Ctod:
            return measure(m, a, op);
        case Op::Day: case Op::Month: case Op::Year: case Op::Dow: case Op::Cdow: case Op::Cmonth:
            return datePart(m, x, op);
        case Op::Date: return x.setNumber(m.host->today());
        case Op::Deleted: return x.setLogical(m.host->deleted());
        case Op::Recno: return x.setNumber(m.host->recNo());
        case Op::Chr: {
            char c = static_cast<char>(static_cast<unsigned long long>(whole(x.num)) & 0xFF);
            *m.claim(x, m.markOf(&x, 1), 1) = c;
            return;
        }
        case Op::Dtoc: return dateToText(m, x, false);
        case Op::Dtos: return dateToText(m, x, true);
        case Op::Iif: return m.setText(x, m.markOf(a, 3), a[0].log ? a[1].text() : a[2].text());
        case Op::Left: return keep(x, 0, whole(a[1].num));
        case Op::Right: {
            long long n = whole(a[1].num);
            n = n < 0 ? 0 : n;
            return keep(x, static_cast<long long>(x.len) - n, n);
        }
        case Op::Substr: return keep(x, std::max(whole(a[1].num), 1LL) - 1, whole(a[2].num));
        case Op::Lower: return changeCase(m, x, false);
        case Op::Upper: return changeCase(m, x, true);
        case Op::Ltrim: return trim(x, true, false);
        case Op::Rtrim: case Op::Trim: return trim(x, false, true);
        case Op::Replicate: return replicate(m, a);
        case Op::Soundex: return soundex(m, x);
        case Op::Space: return space(m, x);
        case Op::Str: return str(m, a, argc);
        case Op::Stuff: return stuff(m, a);
        default: return;
    }
}

}  // namespace engine::expr
