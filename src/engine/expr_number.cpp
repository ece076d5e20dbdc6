/*
 * Converts between numbers and their text forms. readNumber checks the shape of the number prefix
 * by hand, counting digits, and then lets std::from_chars compute the value from that span.
 * formatStr takes the shortest fixed form from std::to_chars, rounds its digit string to the
 * wanted decimals, carrying through incrementDigits, and then pads it, or fills it with asterisks,
 * to the field width.
 */
#include "engine/expr_number.h"

#include <charconv>
#include <cmath>

namespace engine::expr {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to the last digit of a digit string, carrying to the left.
void incrementDigits(std::string& digits) {
    // i-- > 0 walks from the last index down to 0; each 9 becomes 0 and carries, so an all-nines
    // string such as "999" ends as "1000".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

double readNumber(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t start = i, digits = 0;
    for (; i < n && isDigit(text[i]); ++i) ++digits;
    if (i < n && text[i] == '.')
        for (++i; i < n && isDigit(text[i]); ++i) ++digits;
    // A sign or point with no digit after it, as in "-" or ".", is not a number and reads as 0.
    if (digits == 0) return 0;
    bool negativeExponent = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0;
    auto r = std::from_chars(text.data() + start, text.data() + i, value);
    // std::from_chars leaves value unchanged when the result is out of range, so overflow becomes
    // HUGE_VAL here and an underflowing negative exponent becomes 0.
    if (r.ec == std::errc::result_out_of_range) value = negativeExponent ? 0 : HUGE_VAL;
    return negative ? -value : value;
}

void formatStr(double x, int len, int dec, std::string& out) {
    out.clear();
    if (len < 1) return;
    if (dec < 0) dec = 0;
    if (!std::isfinite(x) || (dec > 0 && dec + 2 > len)) {
        out.assign(len, '*');
        return;
    }
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed);
    std::string_view shortest(buf, r.ptr - buf);
    size_t point = shortest.find('.');
    std::string_view whole = shortest.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : shortest.substr(point + 1);
    size_t decimals = static_cast<size_t>(dec);

    out.assign(whole);
    out.append(fraction.substr(0, decimals));
    if (fraction.size() < decimals) out.append(decimals - fraction.size(), '0');
    // Rounding works on the bare digits before the point is inserted: 1.005 with dec 2 gives
    // "100", the next digit 5 carries it to "101", then "1.01"; 9.995 carries to "1000" and
    // "10.00".
    if (fraction.size() > decimals && fraction[decimals] >= '5') incrementDigits(out);
    if (decimals > 0) out.insert(out.end() - dec, '.');
    bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (x < 0 && !zero) out.insert(out.begin(), '-');

    size_t width = static_cast<size_t>(len);
    if (out.size() > width) out.assign(width, '*');
    else out.insert(0, width - out.size(), ' ');
}

}  // namespace engine::expr
