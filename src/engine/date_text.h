// Dates: the engine date format, date texts, stored dates and day numbers.
//
// Stored form (D fields): 8 bytes "YYYYMMDD", 8 spaces when empty.
// Engine date text: follows the format code chosen at start-up
//   code 0  MM/dd/y   '/'      code 1  y.MM.dd   '.'
//   code 2  dd/MM/y   '/'      code 3  dd-MM-y   '-'
//   codes 4-8  dd.MM.y '.'     codes above 8 behave as 0
// where y is a four-digit year with the century setting on, else two digits.
// Day numbers (expressions, index keys): days since 1 January of year 1 of the
// proleptic Gregorian calendar plus 1 721 425; the empty date is 1E100.
#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr double kEmptyDate = 1e100;
constexpr double kFirstDayNumber = 1721425;  // the day before 0001-01-01
constexpr double kLastDayNumber = 5373484;   // 9999-12-31

struct DateFormat {
    int code = 1;
    bool century = true;

    int effectiveCode() const { return code > 8 ? 0 : code; }
    char separator() const;
    // Full length of a date text: 10 with the century on, else 8.
    size_t fullLength() const { return century ? 10 : 8; }
    // "  .  .    " style blank template.
    std::string blankTemplate() const;
    // The canonical short date format, e.g. "yyyy.MM.dd".
    std::string canonicalPattern() const;
};

// Derives the format from a system short date format and date separator.
DateFormat dateFormatFromSystem(std::string_view shortFormat, char separator);

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

bool isValidDate(int year, int month, int day);
double dayNumber(int year, int month, int day);
// Inverse of dayNumber for valid day numbers.
CivilDate civilFromDayNumber(double dayNumber);
bool isValidDayNumber(double dayNumber);
// Weekday of a day number, 1 = Sunday ... 7 = Saturday.
int weekday(double dayNumber);
CivilDate today();

// Day number of a stored "YYYYMMDD"; the empty date (or garbage) is 1E100.
double dayNumberFromStored(std::string_view stored);
// "YYYYMMDD" of a day number; 8 spaces for the empty or an out-of-range date.
std::string storedFromDayNumber(double dayNumber);

// Stored "YYYYMMDD" -> engine date text (blank template for an empty date).
std::string dateTextFromStored(std::string_view stored, const DateFormat& fmt);
// The same written into out; returns its length (at most 10).
size_t dateTextFromStored(std::string_view stored, const DateFormat& fmt, char out[10]);
// Engine date text -> stored "YYYYMMDD" (8 spaces for blank or invalid text).
std::string storedFromDateText(std::string_view text, const DateFormat& fmt);
// Parses an engine date text strictly (CTOD, typed dates). Accepts a four-digit
// year even with the century off; two-digit years are widened by the epoch.
bool parseDateText(std::string_view text, const DateFormat& fmt, CivilDate& out);
// Engine date text of a civil date.
std::string formatDateText(const CivilDate& d, const DateFormat& fmt);

// Widens a two-digit year with the epoch (current year - 70).
int widenYear(int twoDigitYear);

}  // namespace engine
