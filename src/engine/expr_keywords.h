// The keyword table: the functions of the expression language, every name
// accepted for each, their argument and result types and the working-pool
// reserve for their text results.
#pragma once

#include <string_view>

#include "engine/expr.h"
#include "engine/expr_opcodes.h"

namespace engine::expr {

struct FunctionInfo {
    std::string_view name;  // the canonical name, used in error texts
    Op op;
    int minArgs;
    int maxArgs;
    // Argument types, one letter per argument, and the result type; some
    // functions accept a second signature (MAX and MIN on dates).
    std::string_view args;
    ValueType result;
    std::string_view altArgs;
    ValueType altResult;
    int reserve;  // working-pool characters set aside for the result
};

// The function called by an (upper-cased) name, or nullptr.
const FunctionInfo* findFunction(std::string_view upperName);

// The value and operator keywords that are spelt as names.
enum class Keyword { None, True, False, Not, And, Or };
Keyword findKeyword(std::string_view upperName);

}  // namespace engine::expr
