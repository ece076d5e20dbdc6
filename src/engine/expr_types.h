// Type rules: which operand types each operator and function accepts, the
// result type, and the opcode that does the work. Every combination that is
// not listed is a type mismatch.
#pragma once

#include <optional>
#include <string_view>

#include "engine/expr.h"
#include "engine/expr_keywords.h"
#include "engine/expr_opcodes.h"
#include "engine/expr_scanner.h"

namespace engine::expr {

struct Typed {
    Op op;
    ValueType result;
};

// Binary operators are the scanner's operator tokens plus the two logical
// connectives, which reach the compiler as names.
enum class Binary { Plus, Minus, Star, Slash, Power, Eq, EqEq, Ne, Lt, Le, Gt, Ge, Dollar, And, Or };
enum class Unary { Minus, Plus, Not };

std::optional<Typed> typeBinary(Binary op, ValueType left, ValueType right);
// Unary plus needs no instruction: its opcode is End, meaning "emit nothing".
std::optional<Typed> typeUnary(Unary op, ValueType operand);
// The result of a call with these argument types, or nothing on a mismatch.
std::optional<ValueType> typeCall(const FunctionInfo& fn, std::string_view argTypes);

// Operator names as the mismatch messages spell them ("** or ^", "Unary -").
std::string_view binaryName(Binary op);
std::string_view unaryName(Unary op);

}  // namespace engine::expr
