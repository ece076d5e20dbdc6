/*
 * Formats the parser's error texts. compileErrorDetail wraps a message around errorWindow's
 * 51-character excerpt of the expression, taken near the error position, and the two mismatch
 * helpers quote the operator or function that failed its type check.
 */
#include "engine/expr_messages.h"

#include <algorithm>

namespace engine::expr {

namespace {
constexpr size_t kWindow = 51;
}

std::string errorWindow(std::string_view text, size_t position) {
    bool late = position > kWindow - 1;
    // For position 60, from is 9 and shown is text[9..59], the 51 characters that end with the
    // 60th; more is true only when the text is longer than 60.
    size_t from = late ? position - kWindow : 0;
    std::string shown(text.substr(std::min(from, text.size()), kWindow));
    bool more = text.size() > from + kWindow;
    return (late ? "[..." : "[") + shown + (more ? "...]" : "]");
}

std::string compileErrorDetail(std::string_view message, std::string_view text, size_t position) {
    return "Error in expression : " + std::string(message) + "\r\n" + errorWindow(text, position) +
           "\r\n [AssignExpr]";
}

std::string operatorMismatch(std::string_view op) {
    return "PARSER:Type mismatch in expression \"" + std::string(op) + "\"";
}

std::string functionMismatch(std::string_view name) {
    return "PARSER:Type mismatch in function \"" + std::string(name) + "\"";
}

}  // namespace engine::expr
