// The stack machine that runs compiled expressions, and its working pool.
//
// Working pool: string results of operators and functions are placed in one
// buffer whose size the compiler fixed (see expr_compiler.cpp). It is used
// like a stack: a result takes the place of the operands it consumed, so the
// pool never holds more than the texts still on the value stack. A text that
// does not fit stops the evaluation with "Working pool overflow".
//
// Texts that need no new space are not copied: a string literal, a field's
// raw bytes, a weekday name or the result of LEFT, TRIM, SUBSTR... is a view
// into the memory it already lives in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expr.h"
#include "engine/expr_opcodes.h"

namespace engine::expr {

struct Program;

// A value on the stack. Its type is known from the program, so only the
// member for that type is meaningful.
struct Slot {
    const char* s = nullptr;  // C and M: the text
    uint32_t len = 0;
    int32_t region = -1;      // working-pool offset the text owns; -1: none
    double num = 0;           // N and D
    bool log = false;         // L

    std::string_view text() const { return {s, len}; }
    void setView(std::string_view v) {
        s = v.data();
        len = static_cast<uint32_t>(v.size());
        region = -1;
    }
    void setNumber(double v) { num = v; region = -1; }
    void setLogical(bool v) { log = v; region = -1; }
};

// Thrown inside the machine when a text does not fit in the working pool.
struct PoolOverflow {};

class Machine {
public:
    // Sizes the stack and the pool for a program; called once by the compiler.
    void prepare(const Program& program);
    // Runs the program against the current record(s) of host. Division by
    // zero is recorded in error and the run goes on; a working pool overflow
    // throws PoolOverflow.
    const Slot& run(const Program& program, ExprHost& host, ExprError& error);
    // The logical result of a logical program. A program that is one field
    // test (kod == "2004-00012") is answered without the dispatch loop.
    bool test(const Program& program, ExprHost& host, ExprError& error);

    // --- working pool, for the operators and functions ---
    // Lowest pool offset owned by one of the operands, else the pool's top.
    uint32_t markOf(const Slot* args, int argc) const;
    // Gives out room for n characters at mark (charging n + 1, as a C string
    // would take), releasing everything above mark.
    char* claim(Slot& out, uint32_t mark, size_t n);
    // Places text (which may lie in the pool at or above mark) at mark.
    void setText(Slot& out, uint32_t mark, std::string_view text);
    // Frees the space of consumed text operands (for non-text results).
    void release(const Slot* args, int argc);
    // Whether n more characters fit at mark.
    bool fits(uint32_t mark, size_t n) const { return mark + n + 1 <= pool_.size(); }
    // Pool offset of a pointer known to lie in the pool.
    char* poolAt(const char* p) { return pool_.data() + (p - pool_.data()); }

    ExprHost* host = nullptr;
    ExprError* error = nullptr;
    std::string scratch;  // building space for results, reused
    std::string memo;     // text of a memo field

private:
    bool singleTest_ = false;
    std::vector<Slot> stack_;
    std::vector<char> pool_;
    uint32_t top_ = 0;
};

// The functions (expr_functions.cpp); args points at the first argument, and
// the result replaces it. The operators are part of Machine::run.
void applyFunction(Op op, Machine& m, Slot* args, int argc);

}  // namespace engine::expr
