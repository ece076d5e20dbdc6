/*
 * Converts dates between the stored eight-character form, day numbers, and the engine's date text,
 * whose part order, separator and year width come from a DateFormat. Text functions go through
 * partOrder and separator with effectiveCode, never the raw code. Two-digit years are widened
 * against today's local date, so the result of parsing a short year depends on the clock. Blank
 * values carry across: spaces in storage, the blank template in text, kEmptyDate as a day number.
 */
#include "engine/date_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

int toInt(std::string_view s) {
    int v = 0;
    // Callers pass digit strings already checked by allDigits; each character adds its digit
    // value, so "0305" gives 305.
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// Order of the parts in a date text: 'M','D','Y'.
const char* partOrder(int code) {
    switch (code) {
        case 0: return "MDY";
        case 1: return "YMD";
        // Codes 2 to 8 all read day first; only the separator tells codes 2, 3 and 4 to 8 apart.
        default: return "DMY";
    }
}

}  // namespace

char DateFormat::separator() const {
    switch (effectiveCode()) {
        case 0: case 2: return '/';
        case 3: return '-';
        default: return '.';
    }
}

std::string DateFormat::blankTemplate() const {
    std::string s = "  ";
    s += separator();
    s += "  ";
    s += separator();
    s += century ? "    " : "  ";
    return s;
}

std::string DateFormat::canonicalPattern() const {
    std::string y = century ? "yyyy" : "yy";
    switch (effectiveCode()) {
        case 0: return "MM/dd/" + y;
        case 1: return y + ".MM.dd";
        case 2: return "dd/MM/" + y;
        case 3: return "dd-MM-" + y;
        default: return "dd.MM." + y;
    }
}

DateFormat dateFormatFromSystem(std::string_view shortFormat, char separator) {
    DateFormat f;
    char first = shortFormat.empty() ? '\0' : shortFormat[0];
    // The first letter of the system pattern picks the order, and for day-first patterns the
    // separator picks among codes 3, 5 and 2: "dd/MM/yyyy" with '/' gives code 2 with the century
    // on. An empty pattern falls to code 0, month first.
    if (first == 'D' || first == 'd')
        f.code = separator == '-' ? 3 : separator == '.' ? 5 : 2;
    else if (first == 'Y' || first == 'y')
        f.code = 1;
    else
        f.code = 0;
    std::string upper(shortFormat);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    f.century = upper.find("YYYY") != std::string::npos;
    return f;
}

bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int limit = days[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= limit;
}

// Days-from-civil (Howard Hinnant's algorithm), shifted to our epoch.
double dayNumber(int year, int month, int day) {
    // March-based year: January and February count as months of the previous year, so mp runs from
    // 0 for March to 11 for February and the leap day falls at the end of the year.
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long mp = (month + 9) % 12;
    long long doy = (153 * mp + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long daysFrom1970 = era * 146097 + doe - 719468;
    return static_cast<double>(daysFrom1970 + 2440588);  // JDN of 1970-01-01
}

CivilDate civilFromDayNumber(double dn) {
    // The fraction of dn is dropped before the inverse calculation, so 2440588.7 gives the same
    // date as 2440588.
    long long z = static_cast<long long>(dn) - 2440588 + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

// The lower bound is excluded: kFirstDayNumber itself, the day before year 1, is not valid.
bool isValidDayNumber(double dn) { return dn > kFirstDayNumber && dn <= kLastDayNumber; }

int weekday(double dn) {
    // Day number 0 (JDN) was a Monday; 1 = Sunday.
    long long n = static_cast<long long>(dn);
    // Adding 7 before the second modulo keeps negative day numbers in range; n = 0 gives 2,
    // Monday.
    return static_cast<int>(((n + 1) % 7 + 7) % 7) + 1;
}

CivilDate today() {
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    // Local time, not UTC, so the date follows the machine's time zone.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Example: with the epoch at 1955 the century is 1900 and the pivot 55, so 30 becomes 2030, 55
// stays 1955 and 70 becomes 1970; the window is the 100 years starting at the epoch.
int widenYear(int yy) {
    int epoch = today().year - 70;
    int century = 100 * (epoch / 100);
    if (yy < epoch % 100) century += 100;
    return century + yy;
}

double dayNumberFromStored(std::string_view stored) {
    // Only the first eight characters count. Spaces, other non-digits or an impossible date such
    // as month 13 give kEmptyDate.
    if (stored.size() < 8 || !allDigits(stored.substr(0, 8))) return kEmptyDate;
    int y = toInt(stored.substr(0, 4)), m = toInt(stored.substr(4, 2)), d = toInt(stored.substr(6, 2));
    if (!isValidDate(y, m, d)) return kEmptyDate;
    return dayNumber(y, m, d);
}

std::string storedFromDayNumber(double dn) {
    if (!isValidDayNumber(dn)) return std::string(8, ' ');
    CivilDate c = civilFromDayNumber(dn);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", c.year, c.month, c.day);
    return buf;
}

size_t dateTextFromStored(std::string_view stored, const DateFormat& fmt, char out[10]) {
    char s[8];
    bool blank = true;
    for (size_t i = 0; i < 8; ++i) {
        // A short stored value is padded with spaces. Only an all-space value takes the blank
        // template; a partly blank value is copied into place as it is.
        s[i] = i < stored.size() ? stored[i] : ' ';
        blank = blank && s[i] == ' ';
    }
    if (blank) {
        const std::string t = fmt.blankTemplate();
        t.copy(out, 10);
        return std::min<size_t>(t.size(), 10);
    }
    // Without the century only the last two year digits are shown, so stored "YYYYMMDD" with code
    // 2 comes out as "DD/MM/YY", 8 characters; with the century the output fills all 10.
    const std::string_view year = fmt.century ? std::string_view(s, 4) : std::string_view(s + 2, 2);
    const std::string_view month(s + 4, 2), day(s + 6, 2);
    const char sep = fmt.separator();
    const char* order = partOrder(fmt.effectiveCode());
    size_t len = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out[len++] = sep;
        std::string_view part = order[i] == 'Y' ? year : order[i] == 'M' ? month : day;
        for (char c : part) out[len++] = c;
    }
    return len;
}

std::string dateTextFromStored(std::string_view stored, const DateFormat& fmt) {
    char out[10];
    return std::string(out, dateTextFromStored(stored, fmt, out));
}

std::string formatDateText(const CivilDate& d, const DateFormat& fmt) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return dateTextFromStored(buf, fmt);
}

namespace {

// Splits a date text into its three parts at the format's separator.
bool splitParts(std::string_view text, char sep, std::string_view parts[3]) {
    // Exactly two separators are required and a third anywhere makes the text fail; empty parts
    // are left for the caller to reject.
    size_t a = text.find(sep);
    if (a == std::string_view::npos) return false;
    size_t b = text.find(sep, a + 1);
    if (b == std::string_view::npos || text.find(sep, b + 1) != std::string_view::npos) return false;
    parts[0] = text.substr(0, a);
    parts[1] = text.substr(a + 1, b - a - 1);
    parts[2] = text.substr(b + 1);
    return true;
}

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool parseDateText(std::string_view text, const DateFormat& fmt, CivilDate& out) {
    std::string_view parts[3];
    if (!splitParts(trimSpaces(text), fmt.separator(), parts)) return false;
    const char* order = partOrder(fmt.effectiveCode());
    int y = -1, m = -1, d = -1;
    for (int i = 0; i < 3; ++i) {
        std::string_view p = trimSpaces(parts[i]);
        // Spaces around a part are accepted. A year may have up to four digits and month and day
        // up to two; a year of one or two digits is widened.
        if (!allDigits(p) || p.size() > (order[i] == 'Y' ? 4u : 2u)) return false;
        int v = toInt(p);
        if (order[i] == 'Y') y = p.size() <= 2 ? widenYear(v) : v;
        else if (order[i] == 'M') m = v;
        else d = v;
    }
    // Range checks happen only here, so month 0 or day 31 in a 30-day month fails after all three
    // parts are read.
    if (!isValidDate(y, m, d)) return false;
    out = {y, m, d};
    return true;
}

std::string storedFromDateText(std::string_view text, const DateFormat& fmt) {
    static const char* blanks[] = {"        ", "          ", "  /  /  ", "  /  /    ",
                                   "  -  -  ", "  -  -    ", "  .  .  ", "  .  .    "};
    const std::string spaces(8, ' ');
    if (text.empty()) return spaces;
    for (const char* b : blanks)
        if (text == b) return spaces;
    CivilDate c;
    if (parseDateText(text, fmt, c)) {
        if (c.year >= 0 && c.year <= 9999 && c.month >= 0 && c.month <= 99 && c.day >= 0 && c.day <= 99) {
            const int parts[] = {c.year / 100, c.year % 100, c.month, c.day};
            std::string out(8, '0');
            for (int i = 0; i < 4; ++i) {
                out[2 * i] = static_cast<char>('0' + parts[i] / 10);
                out[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
            }
            return out;
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", c.year, c.month, c.day);
        return buf;
    }
    // Text that fails parsing and is not full length comes back as spaces.
    if (text.size() != fmt.fullLength()) return spaces;
    // A full-length text that is not a valid date: its parts are moved into
    // place as they stand.
    const char* order = partOrder(fmt.effectiveCode());
    size_t pos = 0;
    std::string y, m, d;
    for (int i = 0; i < 3; ++i) {
        size_t len = order[i] == 'Y' ? (fmt.century ? 4 : 2) : 2;
        std::string part(text.substr(pos, len));
        pos += len + 1;
        (order[i] == 'Y' ? y : order[i] == 'M' ? m : d) = part;
    }
    // A two-digit year that is all digits is widened as in parsing; other text gets two leading
    // spaces. Example with code 1 and the century off: "  .13.45" fails parsing and becomes "
    // 1345".
    if (!fmt.century) y = allDigits(y) ? std::to_string(widenYear(toInt(y))) : "  " + y;
    return y + m + d;
}

}  // namespace engine
