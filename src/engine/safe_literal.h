// Safe string literals for expressions built from typed text.
//
// A filter such as At("<typed text>", upper(nev)) # 0 must never let the
// typed text end the literal early and change the expression. exprLiteral
// gives an expression fragment that evaluates to exactly the given Latin-2
// bytes, whatever quotes they hold:
//   - "text" when the text has no double quote,
//   - 'text' when it has double quotes but no single quote,
//   - otherwise pieces, each in the quote it does not contain, joined with +
//     and put in parentheses, e.g. ("a'b"+'"') for a'b", so the fragment is
//     one operand wherever it is placed (even after a binary -).
// The empty text gives "".
//
// Length limit: the expression scanner reads only the first 256 characters
// of an expression and refuses a longer one (a syntax error, never a
// shortened expression). The fragment is the text plus 2 characters when one
// kind of quote suffices, and plus 3 for every further piece (its quotes and
// the +) and 2 for the parentheses otherwise; a caller must keep the whole
// expression within 256 characters, or expect the expression to be refused.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string exprLiteral(std::string_view text);

}  // namespace engine
