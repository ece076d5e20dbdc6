// Error texts of the expression language.
//
// A compile error (code 351) reads
//   "Error in expression : " + message + CR LF + window + CR LF + " [AssignExpr]"
// where the window shows 51 characters of the expression around the error
// position p (counted from 1):
//   p <= 50   "[" + the text from its first character
//   p >  50   "[..." + the 51 characters that end with the character at p
// closed with "...]" when the text goes on beyond those 51 characters, else
// with "]".
//
// The error position is the first character of the token at which the
// compiler found the error:
//   - a character that starts no token, an unknown name, a misplaced token,
//     a missing or surplus function argument: that token (for a missing
//     argument the ')', for a surplus one the ',');
//   - an unterminated string literal: its opening quote;
//   - text beyond the 256 characters that are read: its first non-blank;
//   - a type mismatch: the token after the offending operand or call, the
//     point where the operation is complete and its types are checked;
//   - too deep nesting (Parser_stack_overflow): the token that would nest
//     one level too deep;
//   - the end of the text: its last character read.
#pragma once

#include <string>
#include <string_view>

namespace engine::expr {

std::string errorWindow(std::string_view text, size_t position);
std::string compileErrorDetail(std::string_view message, std::string_view text, size_t position);

std::string operatorMismatch(std::string_view op);   // PARSER:Type mismatch in expression "op"
std::string functionMismatch(std::string_view name); // PARSER:Type mismatch in function "name"

inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kStackOverflow = "Parser_stack_overflow";
inline constexpr std::string_view kUnknownType =
    "Unknown data type (none of (\"C\",\"N\",\"F\",\"L\",\"D\"or\"M\")) [PARSER/PushSD]";
inline constexpr std::string_view kPoolOverflow = "Working pool overflow [PARSER/Allocate]";
inline constexpr std::string_view kDivideByZero =
    "Error during evaluation: Divide by 0 [Evaluate/Engine]";

}  // namespace engine::expr
