// The compiler: tokens to a typed postfix program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/expr.h"

namespace engine::expr {

struct CompileFailure {
    uint16_t code;
    std::string detail;
};

// Compiles text into out (program, type, length, decimals; out.source is left
// to the caller). Throws CompileFailure.
void compileInto(std::string_view text, ExprHost& host, CompiledExpr& out);

// Deepest nesting the parser accepts. An LR parser with a 150-entry state
// stack keeps one entry per pending prefix operator or '(' and two per
// pending binary operator, function name or argument; the same count is kept
// here and exceeding it gives "Parser_stack_overflow".
constexpr int kParserStackLimit = 150;

}  // namespace engine::expr
