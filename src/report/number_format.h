// Number and date texts printed by report items.
//
// Number patterns ("0.00", "0. Ft", "###,###,##0.00"):
//   0        a digit that is always printed
//   #        a digit printed only when significant
//   .        the place of the decimal separator; with no digit placeholder
//            after it the number is rounded to a whole number and printed
//            without a separator ("0." prints 1234.5 as "1235")
//   ,        among the integer placeholders: group the thousands
//   ;        separates sections: positive;negative;zero. The negative
//            section prints the magnitude (write the sign into it); the
//            zero section is used for an exact zero.
//   '...' "..."  quoted literal text
// The number part is the run of 0 # , . characters that starts at the first
// digit placeholder (a '.' or ',' right before it belongs to it); text
// before it is printed before the number, text after it behind the number,
// any other character as it stands. A negative value prints '-' in front of
// everything unless its digits are all zero. Rounding is half away from
// zero on the decimal digits of the double. The separators come from the
// settings (Hungarian: ',' for decimals, ' ' between thousands). An empty
// pattern prints the shortest exact text of the number.
//
// Date patterns: yyyy, yy, mm, m, dd, d (either case); anything else is
// literal ("yyyy.mm.dd" prints 2005.03.31). A null date prints "".
#pragma once

#include "report/report_settings.h"

#include <QDate>
#include <QString>

namespace report {

QString FormatNumber(const QString& pattern, double value,
                     const TXRSettings& settings = Settings());
QString FormatDateText(const QString& pattern, const QDate& date);

}  // namespace report
