// The scanner: expression text to tokens.
//
//   - Only the first 256 characters are read (kScanLimit). Anything but
//     blanks and tabs after them makes the text unacceptable: the scanner
//     reports an error token there, so an overlong expression is refused and
//     never cut into a shorter one with another meaning.
//   - Outside string literals the text is upper-cased (ASCII letters; names
//     consist of ASCII letters only) before it is examined.
//   - Blanks and tabs separate tokens; any other character that starts no
//     token is an error.
//   - String literals run from " or ' to the next occurrence of the same
//     character; there is no escape. The literal keeps its case and bytes. An
//     unterminated literal is an error at its opening quote.
//   - Numbers: digits, optionally '.' and more digits, optionally 'E' and
//     more digits. There is no sign (a '-' in front is the unary operator),
//     and an 'E' belongs to the number only when a digit follows it, so
//     "1E+3" is not a number with an exponent.
//   - Names: a letter, '_' or '.' followed by letters, digits, '_' and '.';
//     "->" between two names joins them into one alias reference. .T., .F.,
//     .NOT., .AND. and .OR. are names too; the compiler resolves every name.
//   - Operators: + - * / ^ ** = == # <> < <= > >= $ ( ) ,  where ** is the
//     same as ^ and <> the same as #.
#pragma once

#include <string>
#include <string_view>

namespace engine::expr {

constexpr size_t kScanLimit = 256;

enum class Tok {
    End, Error, Text, Number, Name,
    Plus, Minus, Star, Slash, Power, Eq, EqEq, Ne, Lt, Le, Gt, Ge, Dollar,
    LParen, RParen, Comma,
};

struct Token {
    Tok kind = Tok::End;
    size_t start = 0;       // offset of the first character in the text
    std::string_view text;  // literal: the bytes between the quotes
    std::string name;       // Name: upper-cased; Number: the digits
    bool parenFollows = false;  // Name: the next non-blank character is '('
};

class Scanner {
public:
    explicit Scanner(std::string_view text);
    Token next();

private:
    char peek(size_t ahead = 0) const;
    void skipBlanks();
    Token make(Tok kind, size_t start) const;
    Token literal(size_t start);
    Token number(size_t start);
    Token name(size_t start);
    Token symbol(size_t start);
    Token end();

    std::string_view full_;
    std::string_view text_;  // the part that is read
    size_t pos_ = 0;
};

}  // namespace engine::expr
