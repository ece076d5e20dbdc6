// Weekday and month names of CDOW and CMONTH, by engine date format code.
//
// Each language keeps its names in fixed-width fields and a name is returned
// as its whole field, trailing spaces included:
//   codes 0, 1, 2 (and codes above 8)  English  weekdays 9, months 9
//   code 3                             Italian  weekdays 9, months 9
//   code 4                             French   weekdays 9, months 9
//   code 5                             German   weekdays 10, months 9
//   code 6                             Spanish  weekdays 9, months 10
//   codes 7, 8                         English
// The German "März" keeps its umlaut as the byte 0x84, as the tables have
// always stored it. French and Spanish are written without accents: their
// accented letters are not all in Latin-2, and no system date setting
// selects these codes. Codes 7 and 8 have no language of their own that
// Latin-2 could spell (7 would be Russian), so they use English.
#pragma once

#include <string_view>

namespace engine::expr {

// weekday 1 = Sunday ... 7 = Saturday; month 1 ... 12.
std::string_view weekdayName(int formatCode, int weekday);
std::string_view monthName(int formatCode, int month);
// Field widths: the length of every name, and of the blank an empty date gives.
size_t weekdayWidth(int formatCode);
size_t monthWidth(int formatCode);
// Spaces of the given width (at most 16), for empty dates.
std::string_view blankName(size_t width);

}  // namespace engine::expr
