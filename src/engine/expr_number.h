// Numbers written as text: reading N and F fields and VAL, writing STR.
#pragma once

#include <string>
#include <string_view>

namespace engine::expr {

// The number at the start of text: leading blanks, an optional sign, digits
// with an optional point, an optional exponent (E, optional sign, digits).
// Whatever follows the number is ignored ("12abc" is 12); text that does not
// start with a number is 0, and so is a blank field.
double readNumber(std::string_view text);

// STR(x, len, dec): x with dec decimals, right-aligned in len characters;
// len asterisks when it does not fit (and for infinities and NaN). The
// decimals are rounded on the shortest decimal form of x, halves away from
// zero (2.5 -> "3", 1.005 -> "1.01"); a result that rounds to zero carries
// no minus sign. len below 1 gives the empty text, dec below 0 counts as 0.
void formatStr(double x, int len, int dec, std::string& out);

}  // namespace engine::expr
