// The functions of the expression language, edge cases included.
#include <gtest/gtest.h>

#include "engine/expr.h"
#include "engine/expr_date_names.h"
#include "engine/latin2.h"
#include "expr_test_host.h"

namespace engine {
namespace {

using testing::FakeHost;
using testing::run;
using testing::sampleHost;

// One expression text and its expected printed result.
struct Case {
    const char* text;
    const char* result;
};

// Runs every case against the same host, and names the failing expression text in each message.
void check(FakeHost& h, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(run(h, c.text), c.result) << c.text;
}

// ROUND cuts toward zero and truncates its place count (1.9 becomes 1); -1 places acts as 0, and
// 400 places leave the value unchanged. MOD truncates both operands and takes the sign of the
// first: 7.9 and 3.9 give 7 mod 3 = 1. VAL reads a leading number and stops at the first character
// it cannot use, including ','. AT is 1-based and gives 0 for an empty needle.
TEST(ExprFunctions, Numbers) {
    FakeHost h = sampleHost();
    check(h, {
        {"abs(-2.5)", "2.5"}, {"abs(db)", "3"}, {"int(2.9)", "2"}, {"int(-2.9)", "-2"},
        // ROUND cuts toward zero.
        {"round(2.567, 2)", "2.56"}, {"round(-2.567, 2)", "-2.56"}, {"round(2.5, 0)", "2"},
        {"round(1234.5678, 1)", "1234.5"}, {"round(ar, 1.9)", "12.5"},
        {"round(-123.4, -1)", "-123"}, {"round(2.25, 400)", "2.25"},
        {"mod(7, 3)", "1"}, {"mod(-7, 3)", "-1"}, {"mod(7, -3)", "1"}, {"mod(7.9, 3.9)", "1"},
        // Equal values give the second: visible on 0 and -0.
        {"max(1, 2)", "2"}, {"max(2, 1)", "2"}, {"max(0, -0)", "-0"}, {"max(-0, 0)", "0"},
        {"min(1, 2)", "1"}, {"min(0, -0)", "-0"}, {"min(-0, 0)", "0"},
        {"max(datum, datum + 1)", "D:20040316"}, {"min(datum, datum + 1)", "D:20040315"},
        {"val('12.5')", "12.5"}, {"val('  -3  ')", "-3"}, {"val('abc')", "0"}, {"val('')", "0"},
        {"val('12abc')", "12"}, {"val('1E3')", "1000"}, {"val('1,5')", "1"},
        {"len(nev)", "10"}, {"len(trim('ab  '))", "2"}, {"len('')", "0"},
        {"asc('A')", "65"}, {"asc('\xE1')", "225"}, {"asc('')", "0"},
        {"at('KFT', upper(nev))", "8"}, {"at('b', 'abcb')", "2"}, {"at('x', 'abc')", "0"},
        {"at('', 'abc')", "0"}, {"recno()", "1"}, {"deleted()", ".F."},
    });
}

// LEFT, RIGHT and SUBSTR give the whole text when the count exceeds it, and empty text for a zero
// or negative count. A start of 0 counts as 1. STUFF appends when the start is past the end.
// REPLICATE truncates its count. CHR takes its argument modulo 256: 321 - 256 = 65. TRIM acts as
// RTRIM.
TEST(ExprFunctions, Texts) {
    FakeHost h = sampleHost();
    check(h, {
        {"upper(nev)", "\"KOV\xC1" "CS KFT\""}, {"lower(nev)", "\"kov\xE1" "cs kft\""},
        {"upper('\xF5\xFB')", "\"\xD5\xDB\""},  // o and u with double acute
        {"ltrim('  a ')", "\"a \""}, {"rtrim('  a ')", "\"  a\""}, {"trim('  a ')", "\"  a\""},
        {"left(nev, 3)", "\"Kov\""}, {"left('ab', 5)", "\"ab\""}, {"left('ab', -1)", "\"\""},
        {"right(nev, 3)", "\"Kft\""}, {"right('ab', 5)", "\"ab\""}, {"right('ab', 0)", "\"\""},
        {"substr(nev, 8, 3)", "\"Kft\""}, {"substr('abc', 2, 10)", "\"bc\""},
        {"substr('abc', 5, 1)", "\"\""}, {"substr('abc', 0, 2)", "\"ab\""},
        {"substr('abc', 2, -1)", "\"\""},
        {"stuff('abcdef', 2, 3, 'XY')", "\"aXYef\""}, {"stuff('abc', 10, 0, 'X')", "\"abcX\""},
        {"stuff('abc', 0, 1, 'X')", "\"Xbc\""}, {"stuff('abc', 2, 9, '')", "\"a\""},
        {"replicate('ab', 3)", "\"ababab\""}, {"replicate('ab', 2.9)", "\"abab\""},
        {"replicate('ab', 0)", "\"\""}, {"replicate('', 5)", "\"\""},
        {"space(3)", "\"   \""}, {"space(-1)", "\"\""},
        {"chr(65)", "\"A\""}, {"chr(65.9)", "\"A\""}, {"chr(321)", "\"A\""},
        {"iif(aktiv, 'igen', 'nem')", "\"igen\""}, {"iif(.not. aktiv, 'igen', 'nem')", "\"nem\""},
        {"iif(aktiv, upper(nev), lower(nev))", "\"KOV\xC1" "CS KFT\""},
        {"iif(.f., upper(nev), lower(nev))", "\"kov\xE1" "cs kft\""},
    });
    // chr(0) is a one-character text, so a NUL byte is kept as content and does not end the text.
    EXPECT_EQ(run(h, "len(chr(0))"), "1");
}

// UPPER and LOWER agree with UpperStr and LowerStr on every byte, alone in
// eight bytes, beside ASCII letters and their neighbours, and at the end.
TEST(ExprFunctions, CaseConversionOfEveryByte) {
    // For each byte from 1 to 255, the same text is built twice: directly in C++, and by an
    // expression made of chr, replicate and literals. The check covers runs of eight equal bytes,
    // the bytes next to the ASCII letters, and the final position. Byte 0 is left out.
    FakeHost h = sampleHost();
    const std::string edges = "az@[`{AZ";  // the letters' neighbours on both sides
    for (int b = 1; b < 256; ++b) {
        const std::string run8(8, static_cast<char>(b)), c = "chr(" + std::to_string(b) + ")";
        const char mixed[] = {static_cast<char>(b), 'a', static_cast<char>(b), 'Z', static_cast<char>(b), '`',
                              static_cast<char>(b), '{'};
        const std::string text = run8 + edges + run8 + std::string(mixed, 8) + "x";
        const std::string arg = "replicate(" + c + ", 8) + '" + edges + "' + replicate(" + c + ", 8) + " + c +
                                " + 'a' + " + c + " + 'Z' + " + c + " + '`' + " + c + " + '{x'";
        EXPECT_EQ(run(h, "upper(" + arg + ")"), "\"" + UpperStr(text) + "\"") << b;
        EXPECT_EQ(run(h, "lower(" + arg + ")"), "\"" + LowerStr(text) + "\"") << b;
    }
}

TEST(ExprFunctions, Str) {
    FakeHost h = sampleHost();
    check(h, {
        {"str(7)", "\"         7\""}, {"str(1234567, 5)", "\"*****\""}, {"str(-5, 2)", "\"-5\""},
        {"str(-5, 1)", "\"*\""}, {"str(3.14159, 6, 2)", "\"  3.14\""}, {"str(ar, 8, 2)", "\"   12.50\""},
        {"str(2.5)", "\"         3\""}, {"str(-2.5, 4)", "\"  -3\""}, {"str(1.005, 5, 2)", "\" 1.01\""},
        {"str(-0.001, 5, 2)", "\" 0.00\""}, {"str(9.999, 5, 2)", "\"10.00\""},
        {"str(9.999, 4, 2)", "\"****\""}, {"str(5, 3, 2)", "\"***\""}, {"str(1/0)", "\"**********\" (358: Error during evaluation: Divide by 0 [Evaluate/Engine])"},
        {"str(1E20, 25)", "\"    100000000000000000000\""}, {"str(1, 0)", "\"\""},
        {"str(0.5, 3, -1)", "\"  1\""},
    });
}

// The first character is kept as it is and the code is padded with zeros to four characters; empty
// text gives "0000". Only the first 100 characters are read, so the "bcd" placed after 'A' and 99
// blanks is never coded.
TEST(ExprFunctions, Soundex) {
    FakeHost h = sampleHost();
    check(h, {
        {"soundex('Robert')", "\"R163\""}, {"soundex('Rupert')", "\"R163\""},
        {"soundex('Tymczak')", "\"T522\""}, {"soundex('Pfister')", "\"P236\""},
        {"soundex('Ashcraft')", "\"A226\""},  // H separates repeats here
        {"soundex('lee-smith')", "\"L253\""}, {"soundex('a')", "\"A000\""}, {"soundex('')", "\"0000\""},
        {"soundex('1abc')", "\"1120\""},  // the first character stays as it is
        {"soundex('A' + space(99) + 'bcd')", "\"A000\""},  // only 100 characters count
    });
}

// In the default format, DTOC writes year.month.day. CTOD ignores trailing text and gives a blank
// date for an impossible or unreadable date. DOW counts Sunday as 1, so Monday 15 March gives 2.
// Blank dates give 0, and blank names padded to nine characters.
TEST(ExprFunctions, Dates) {
    FakeHost h = sampleHost();
    check(h, {
        {"dtos(datum)", "\"20040315\""}, {"dtos(ctod(''))", "\"        \""},
        {"dtoc(datum)", "\"2004.03.15\""}, {"dtoc(ctod(''))", "\"  .  .    \""},
        {"ctod('2004.03.15')", "D:20040315"}, {"ctod('2004.02.30')", "D:        "},
        {"ctod('2004.03.15xyz')", "D:20040315"}, {"ctod('garbage')", "D:        "},
        {"date()", "D:20040315"},
        {"day(datum)", "15"}, {"month(datum)", "3"}, {"year(datum)", "2004"}, {"dow(datum)", "2"},
        {"day(ctod(''))", "0"}, {"dow(ctod(''))", "0"}, {"dow(datum - 1)", "1"},
        {"cdow(datum)", "\"Monday   \""}, {"cmonth(datum)", "\"March    \""},
        {"cdow(ctod(''))", "\"         \""}, {"cmonth(ctod(''))", "\"         \""},
    });
}

// Each DateFormat code sets the field order, the separator and the name tables. With false as the
// second member, DTOC writes a two-digit year, while CTOD still reads a four-digit one. Code 5
// also accepts a single-digit month.
TEST(ExprFunctions, DatesFollowTheDateFormat) {
    FakeHost h = sampleHost();
    struct FormatCase {
        DateFormat format;
        const char* dtoc;
        const char* ctodText;
        const char* cdow;
        const char* cmonth;
    };
    const FormatCase cases[] = {
        {{0, true}, "03/15/2004", "03/15/2004", "Monday   ", "March    "},
        {{2, false}, "15/03/04", "15/03/2004", "Monday   ", "March    "},
        {{3, true}, "15-03-2004", "15-03-2004", "Lunedi   ", "Marzo    "},
        {{4, true}, "15.03.2004", "15.03.2004", "Lundi    ", "Mars     "},
        {{5, true}, "15.03.2004", "15.3.2004", "Montag    ", "M\x84rz     "},
        {{6, true}, "15.03.2004", "15.03.2004", "Lunes    ", "Marzo     "},
        {{7, true}, "15.03.2004", "15.03.2004", "Monday   ", "March    "},
        {{9, true}, "03/15/2004", "03/15/2004", "Monday   ", "March    "},
    };
    // Wraps text in double quotes, the way run prints text results.
    auto quoted = [](std::string_view text) { return std::string(1, '"').append(text).append(1, '"'); };
    for (const FormatCase& c : cases) {
        h.format = c.format;
        EXPECT_EQ(run(h, "dtoc(datum)"), quoted(c.dtoc)) << c.format.code;
        EXPECT_EQ(run(h, std::string("ctod('").append(c.ctodText).append("')")), "D:20040315")
            << c.format.code;
        EXPECT_EQ(run(h, "cdow(datum)"), quoted(c.cdow)) << c.format.code;
        EXPECT_EQ(run(h, "cmonth(datum)"), quoted(c.cmonth)) << c.format.code;
    }
}

// For codes 0 to 9, every weekday (1-7) and month (1-12) name has its table's fixed width and
// starts with a non-blank, so padding comes only at the end.
TEST(ExprFunctions, NameTablesHaveFixedWidths) {
    for (int code = 0; code <= 9; ++code) {
        for (int d = 1; d <= 7; ++d) {
            std::string_view name = expr::weekdayName(code, d);
            EXPECT_EQ(name.size(), expr::weekdayWidth(code)) << code << " " << d;
            EXPECT_NE(name[0], ' ') << code << " " << d;
        }
        for (int m = 1; m <= 12; ++m) {
            std::string_view name = expr::monthName(code, m);
            EXPECT_EQ(name.size(), expr::monthWidth(code)) << code << " " << m;
            EXPECT_NE(name[0], ' ') << code << " " << m;
        }
    }
    EXPECT_EQ(expr::monthName(0, 12), "December ");
    EXPECT_EQ(expr::weekdayName(5, 5), "Donnerstag");
    EXPECT_EQ(expr::monthName(3, 9), "Settembre");
}

}  // namespace
}  // namespace engine
