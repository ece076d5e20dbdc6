/*
 * Turns expression text into tokens on demand. Each next() skips blanks and dispatches on the
 * first character to literal, number, name or symbol; these advance pos_ through text_ and build
 * the token with make. Only end() looks at full_ beyond the part that is read. Tokens hold views
 * into the scanned text, so that text must outlive them.
 */
#include "engine/expr_scanner.h"

namespace engine::expr {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool startsName(char c) { return isLetter(c) || c == '_' || c == '.'; }
bool continuesName(char c) { return startsName(c) || isDigit(c); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Scanner::Scanner(std::string_view text) : full_(text), text_(text.substr(0, kScanLimit)) {}

char Scanner::peek(size_t ahead) const {
    // Past the end it yields '\0', which no character test accepts, so the scanning loops stop
    // there without bounds checks of their own.
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void Scanner::skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

Token Scanner::make(Tok kind, size_t start) const {
    Token t;
    t.kind = kind;
    t.start = start;
    t.text = text_.substr(start, pos_ - start);
    return t;
}

Token Scanner::next() {
    skipBlanks();
    if (pos_ >= text_.size()) return end();
    size_t start = pos_;
    char c = text_[pos_];
    if (c == '"' || c == '\'') return literal(start);
    if (isDigit(c)) return number(start);
    if (startsName(c)) return name(start);
    return symbol(start);
}

Token Scanner::end() {
    // Text beyond the part that is read must be blank.
    for (size_t i = text_.size(); i < full_.size(); ++i)
        if (!isBlank(full_[i])) {
            Token t;
            t.kind = Tok::Error;
            t.start = i;
            return t;
        }
    Token t;
    t.kind = Tok::End;
    // The End token sits at the length of the read part, e.g. 256 for a long text followed only by
    // blanks.
    t.start = text_.size();
    return t;
}

Token Scanner::literal(size_t start) {
    char quote = text_[pos_++];
    size_t close = text_.find(quote, pos_);
    // An unterminated literal consumes the rest of the read text, so the next call returns End;
    // the Error token starts at the quote.
    if (close == std::string_view::npos) {
        pos_ = text_.size();
        Token t = make(Tok::Error, start);
        return t;
    }
    Token t;
    t.kind = Tok::Text;
    t.start = start;
    t.text = text_.substr(start + 1, close - start - 1);
    pos_ = close + 1;
    return t;
}

Token Scanner::number(size_t start) {
    while (isDigit(peek())) ++pos_;
    if (peek() == '.') {
        ++pos_;
        while (isDigit(peek())) ++pos_;
    }
    // The E is taken only with a digit right after it, so in "1E+3" the number is 1 and the E
    // starts a name.
    if (upper(peek()) == 'E' && isDigit(peek(1))) {
        ++pos_;
        while (isDigit(peek())) ++pos_;
    }
    Token t = make(Tok::Number, start);
    // name holds the upper-cased form, so "1e3" gives "1E3" while text keeps the bytes as written.
    for (char c : t.text) t.name += upper(c);
    return t;
}

Token Scanner::name(size_t start) {
    for (;;) {
        while (continuesName(peek())) ++pos_;
        // "A->B" becomes one name token; in "A->" followed by a blank or a digit, scanning stops
        // before the '-' and leaves it for symbol().
        if (peek() == '-' && peek(1) == '>' && startsName(peek(2))) {
            pos_ += 2;
            continue;
        }
        break;
    }
    Token t = make(Tok::Name, start);
    for (char c : t.text) t.name += upper(c);
    size_t after = pos_;
    while (after < text_.size() && isBlank(text_[after])) ++after;
    // The blanks are skipped only for this look and pos_ stays right after the name, so "LEFT ("
    // still counts as a call.
    t.parenFollows = after < text_.size() && text_[after] == '(';
    return t;
}

Token Scanner::symbol(size_t start) {
    char c = text_[pos_++];
    auto two = [&](char second, Tok yes, Tok no) {
        if (peek() != second) return make(no, start);
        ++pos_;
        return make(yes, start);
    };
    switch (c) {
        case '+': return make(Tok::Plus, start);
        case '-': return make(Tok::Minus, start);
        case '*': return two('*', Tok::Power, Tok::Star);
        case '/': return make(Tok::Slash, start);
        case '^': return make(Tok::Power, start);
        case '=': return two('=', Tok::EqEq, Tok::Eq);
        case '#': return make(Tok::Ne, start);
        case '<':
            // <> needs its own check because two() tests only one possible second character, here
            // '='.
            if (peek() == '>') return ++pos_, make(Tok::Ne, start);
            return two('=', Tok::Le, Tok::Lt);
        case '>': return two('=', Tok::Ge, Tok::Gt);
        case '$': return make(Tok::Dollar, start);
        case '(': return make(Tok::LParen, start);
        case ')': return make(Tok::RParen, start);
        case ',': return make(Tok::Comma, start);
        default: return make(Tok::Error, start);
    }
}

}  // namespace engine::expr
