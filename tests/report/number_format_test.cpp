/*
 * Checks FormatNumber pattern by pattern with the default separators, a space between thousands
 * and a comma before decimals, then with separators from a TXRSettings, and checks FormatDateText.
 * Each NumberCase holds a pattern, a value and the expected text; the parameterised test formats
 * one case per run, and PrintTo names a failing case by its pattern and value.
 */
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <ostream>

namespace report {
namespace {

struct NumberCase {
    const char* pattern;
    double value;
    const char* expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, since it sits in NumberCase's namespace.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.pattern << "\" " << c.value; }

class NumberFormatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTest, PrintsHungarianSeparators) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(FormatNumber(QString::fromUtf8(c.pattern), c.value).toStdString(), c.expected)
        << c.pattern << " " << c.value;
}

// Positive halves round up (1234.5 to 1235, 2.5 to 3, 999.999 to 1 000,00), a value rounding to
// zero drops its minus sign, and ";" separates the negative and zero sections.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormatTest,
    ::testing::Values(
        NumberCase{"0.00", 1234.5, "1234,50"},
        NumberCase{"0.00", 0.125, "0,13"},
        NumberCase{"0.00", -0.001, "0,00"},  // no "-0,00"
        NumberCase{"0. Ft", 1234.5, "1235 Ft"},
        NumberCase{"0. Ft", -1234.4, "-1234 Ft"},
        NumberCase{"0. Ft", 0, "0 Ft"},
        NumberCase{"###,###,##0.00", 1234567.891, "1 234 567,89"},
        NumberCase{"###,###,##0.00", 0, "0,00"},
        NumberCase{"###,###,##0.00", -1234.5, "-1 234,50"},
        NumberCase{"###,###,##0.00", 999.999, "1 000,00"},
        NumberCase{"###,###,##0.00", 123456789012.0, "123 456 789 012,00"},
        NumberCase{"#,##0", 999.5, "1 000"},
        NumberCase{"0", 2.5, "3"},
        NumberCase{"0.##", 1.5, "1,5"},
        NumberCase{"0.##", 2, "2"},
        NumberCase{"#.00", 0.5, ",50"},
        NumberCase{"000", 7, "007"},
        NumberCase{"0.00;(0.00);nulla", -3, "(3,00)"},
        NumberCase{"0.00;(0.00);nulla", 0, "nulla"},
        NumberCase{"'#' 0", 5, "# 5"},
        NumberCase{"Összesen: 0.00 Ft", 12.5, "Összesen: 12,50 Ft"},
        NumberCase{"", 2.5, "2,5"},
        NumberCase{"", 1000000, "1000000"}));

// The separators come from the settings passed in, not from the shared defaults.
TEST(NumberFormat, SeparatorsAreSettings) {
    TXRSettings english;
    english.DecimalSeparator = u'.';
    english.ThousandSeparator = u',';
    EXPECT_EQ(FormatNumber("###,###,##0.00", 1234567.891, english), "1,234,567.89");
    EXPECT_EQ(FormatNumber("0.00", 2.5, english), "2.50");
}

// Pattern letters are read in either case, single d and m print unpadded, yy gives two digits, and
// an invalid date prints nothing.
TEST(DateFormat, WritesPatternParts) {
    EXPECT_EQ(FormatDateText("yyyy.mm.dd", QDate(2005, 3, 31)), "2005.03.31");
    EXPECT_EQ(FormatDateText("d/m/yy", QDate(2004, 2, 9)), "9/2/04");
    EXPECT_EQ(FormatDateText("YYYY.MM.DD", QDate(2004, 12, 1)), "2004.12.01");
    EXPECT_EQ(FormatDateText("yyyy.mm.dd", QDate()), "");
}

}  // namespace
}  // namespace report
