/*
 * Checks the date conversions the engine relies on: dates to a continuous day number and back,
 * weekdays, the mapping of a system date pattern and separator to a format code, conversion
 * between the stored eight-character YYYYMMDD text and the displayed text of a format, and the
 * widening of two-digit years around an epoch seventy years before today's year. A blank stored
 * date of eight spaces maps to kEmptyDate and to a blank display text that keeps only the
 * separators.
 */
#include "engine/date_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateText, DayNumbersAndWeekdays) {
    // Consecutive days get consecutive numbers; these three values pin the first day of year 1,
    // the Unix epoch day and the last supported day, kLastDayNumber.
    EXPECT_EQ(dayNumber(1, 1, 1), 1721426);
    EXPECT_EQ(dayNumber(1970, 1, 1), 2440588);
    EXPECT_EQ(dayNumber(9999, 12, 31), kLastDayNumber);
    CivilDate c = civilFromDayNumber(dayNumber(2000, 2, 29));
    EXPECT_EQ(c.year, 2000);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(weekday(dayNumber(1970, 1, 1)), 5);  // Thursday
    EXPECT_EQ(weekday(dayNumber(2026, 12, 13)), 1);  // Sunday
    EXPECT_EQ(dayNumberFromStored("        "), kEmptyDate);
    EXPECT_EQ(storedFromDayNumber(kEmptyDate), "        ");
}

TEST(DateText, FormatCodesFromSystem) {
    struct Case { const char* fmt; char sep; int code; bool century; const char* pattern; };
    const Case cases[] = {
        {"yyyy.MM.dd", '.', 1, true, "yyyy.MM.dd"},
        {"dd/MM/yy", '/', 2, false, "dd/MM/yy"},
        {"dd-MM-yyyy", '-', 3, true, "dd-MM-yyyy"},
        {"dd.MM.yyyy", '.', 5, true, "dd.MM.yyyy"},
        {"M/d/yy", '/', 0, false, "MM/dd/yy"},
    };
    for (const Case& c : cases) {
        // Single-letter parts widen to two letters in the canonical pattern, so "M/d/yy" becomes
        // "MM/dd/yy", and a four-letter year sets century.
        DateFormat f = dateFormatFromSystem(c.fmt, c.sep);
        EXPECT_EQ(f.code, c.code) << c.fmt;
        EXPECT_EQ(f.century, c.century) << c.fmt;
        EXPECT_EQ(f.canonicalPattern(), c.pattern) << c.fmt;
    }
}

TEST(DateText, StoredAndTextConvertBothWays) {
    DateFormat hu{1, true};
    EXPECT_EQ(dateTextFromStored("20240315", hu), "2024.03.15");
    EXPECT_EQ(dateTextFromStored("        ", hu), "  .  .    ");
    EXPECT_EQ(storedFromDateText("2024.03.15", hu), "20240315");
    EXPECT_EQ(storedFromDateText("  .  .    ", hu), "        ");
    EXPECT_EQ(storedFromDateText("", hu), "        ");
    EXPECT_EQ(storedFromDateText("2024.3", hu), "        ");  // short and invalid
    DateFormat us{0, false};
    EXPECT_EQ(dateTextFromStored("20240315", us), "03/15/24");
    EXPECT_EQ(storedFromDateText("03/15/24", us), "20240315");
    EXPECT_EQ(storedFromDateText("  /  /  ", us), "        ");
    DateFormat de{5, true};
    EXPECT_EQ(dateTextFromStored("20000229", de), "29.02.2000");
    EXPECT_EQ(storedFromDateText("29.02.2000", de), "20000229");
}

// A text of the full length is rearranged into YYYYMMDD even when it is no
// valid date; only a text of another length must be a valid date.
TEST(DateText, FullLengthTextsAreRearrangedNotBlanked) {
    // The expected values recompute widenYear by hand: a two-digit year below the epoch's last two
    // digits goes into the next century. With an epoch of 1955, 24 becomes 2024 and 60 becomes
    // 1960.
    const int epoch = today().year - 70;
    auto wide = [epoch](int yy) {
        return std::to_string(100 * (epoch / 100) + (yy < epoch % 100 ? 100 : 0) + yy);
    };
    const int low = (epoch % 100 + 99) % 100, high = epoch % 100;  // either side of the epoch
    auto two = [](int yy) { return std::string(1, char('0' + yy / 10)) + char('0' + yy % 10); };
    struct Eset {
        DateFormat fmt;
        std::string text, stored;
    } esetek[] = {
        {{1, true}, "2024.02.30", "20240230"},
        {{1, true}, "2024.13.45", "20241345"},
        {{1, true}, "2024.3.5", "20240305"},   // short but a date
        {{1, true}, "2024.2.30", "        "},  // short and no date
        {{5, true}, "30.02.2024", "20240230"},
        {{0, false}, "02/30/24", wide(24) + "0230"},
        {{1, false}, two(low) + ".02.30", wide(low) + "0230"},
        {{1, false}, two(high) + ".12.31", wide(high) + "1231"},
        {{3, false}, "31-04-" + two(high), wide(high) + "0431"},
    };
    for (const Eset& e : esetek) EXPECT_EQ(storedFromDateText(e.text, e.fmt), e.stored) << e.text;
}

TEST(DateText, TwoDigitYearsWidenWithTheEpoch) {
    int epoch = today().year - 70;
    int below = (epoch % 100 + 99) % 100;  // just below the epoch's two digits
    int at = epoch % 100;
    EXPECT_EQ(widenYear(at), 100 * (epoch / 100) + at);
    // When the epoch's two digits are 00, below wraps to 99 and is not less than at, so the
    // next-century case cannot be checked that year.
    if (below < at) {
        EXPECT_EQ(widenYear(below), 100 * (epoch / 100) + 100 + below);
    }
}

}  // namespace
}  // namespace engine
