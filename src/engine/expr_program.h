// The compiled form of an expression: a postfix program for a small stack
// machine, with its constant pool, the fields it reads, and the machine's
// buffers, which every evaluation reuses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/expr.h"
#include "engine/expr_machine.h"
#include "engine/expr_opcodes.h"

namespace engine::expr {

// A referenced field and its name as written (for the disassembler).
struct FieldRef {
    ExprField field;
    std::string name;
};

struct Program {
    std::vector<Instr> code;
    std::vector<std::string> texts;  // string literals
    std::vector<double> numbers;     // numeric constants
    std::vector<FieldRef> fields;
    size_t poolSize = 0;   // working pool, see the sizing rules in expr_compiler
    size_t stackSize = 0;  // deepest stack the program reaches
};

// One line of postfix mnemonics, e.g. `1 2 3 mul add` or `"KFT" NEV1 upper/1
// at/2 0 ne`, for tests and debugging.
std::string disassemble(const Program& program);

}  // namespace engine::expr

namespace engine {

class CompiledExpr {
public:
    std::string source;
    ValueType type = ValueType::L;
    int length = 0;    // longest result text the compiler can foresee
    int decimals = 0;  // decimals of a numeric result
    expr::Program program;
    // Stack, working pool and scratch space of the evaluations. Evaluating
    // changes only these, so a compiled expression is evaluated through a
    // const reference, by one caller at a time.
    mutable expr::Machine machine;
};

}  // namespace engine
