// The machine: runs a postfix program over the value stack, with the
// operators, and the evaluation entry points. Functions live in
// expr_functions.cpp.
#include <cmath>
#include <cstring>

#include "engine/date_text.h"
#include "engine/errors.h"
#include "engine/expr_bytes.h"
#include "engine/expr_machine.h"
#include "engine/expr_messages.h"
#include "engine/expr_number.h"
#include "engine/expr_program.h"

namespace engine::expr {

// Sizes the buffers for one program. run and test then index stack_ and pool_ by that program's
// sizes, so the program they are given must be the one prepared.
void Machine::prepare(const Program& program) {
    // One spare slot past the deepest point: run() names the right operand
    // slot even for instructions that have none.
    stack_.assign(program.stackSize + 2, Slot{});
    const std::vector<Instr>& code = program.code;
    // The fast path of test() applies only when the program is one fused field test followed by
    // End.
    singleTest_ = code.size() == 2 &&
                  (code[0].op == Op::FieldTextTest || code[0].op == Op::FieldNumberTest);
    pool_.assign(program.poolSize, '\0');
}

// Picks where a text result may be written: the pool region of the first operand that owns one,
// else the current top. The result thus replaces its operands' texts; with a literal view and a
// pool text at 10 as operands, the result starts at 10.
uint32_t Machine::markOf(const Slot* args, int argc) const {
    for (int i = 0; i < argc; ++i)
        if (args[i].region >= 0) return static_cast<uint32_t>(args[i].region);
    return top_;
}

char* Machine::claim(Slot& out, uint32_t mark, size_t n) {
    if (!fits(mark, n)) throw PoolOverflow{};
    // For mark 10 and n 5, bytes 10 to 14 hold the text, byte 15 is reserved too, and top_ becomes
    // 16.
    top_ = static_cast<uint32_t>(mark + n + 1);
    char* p = pool_.data() + mark;
    out.s = p;
    out.len = static_cast<uint32_t>(n);
    out.region = static_cast<int32_t>(mark);
    return p;
}

void Machine::setText(Slot& out, uint32_t mark, std::string_view text) {
    const char* from = text.data();
    size_t n = text.size();
    char* p = claim(out, mark, n);
    if (n > 0) std::memmove(p, from, n);
}

void Machine::release(const Slot* args, int argc) {
    for (int i = 0; i < argc; ++i)
        if (args[i].region >= 0) {
            top_ = static_cast<uint32_t>(args[i].region);
            return;
        }
}

namespace {

bool logicalField(std::string_view raw) {
    // Only a first character T, t, Y or y is true; an empty or blank field is false.
    char c = raw.empty() ? ' ' : raw[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

bool contains(std::string_view needle, std::string_view hay) {
    // x $ y asks whether x occurs in y; an empty x never does, so "" $ "ABC" is false.
    return !needle.empty() && hay.find(needle) != std::string_view::npos;
}

// C - C: the left text without its trailing spaces, the right text, then
// the spaces that were removed.
void joinMovingSpaces(std::string_view left, std::string_view right, std::string& out) {
    // For "AB  " - "CD", kept is 2, giving "AB" + "CD" + two spaces = "ABCD  "; an all-blank left
    // text moves all its spaces to the end.
    size_t kept = left.find_last_not_of(' ');
    kept = kept == std::string_view::npos ? 0 : kept + 1;
    out.assign(left.substr(0, kept));
    out.append(right);
    out.append(left.size() - kept, ' ');
}

double power(double x, double y) {
    // Positive bases go through the logarithm; for 0 and negative bases the
    // plain power gives the defined results (integer exponents) and NaN
    // elsewhere.
    return x > 0 ? std::exp(y * std::log(x)) : std::pow(x, y);
}

void textResult(Machine& m, Slot* args, void (*build)(std::string_view, std::string_view, std::string&)) {
    // The result is built in scratch first because markOf may place it over the operands' own pool
    // texts, which build still reads.
    build(args[0].text(), args[1].text(), m.scratch);
    m.setText(args[0], m.markOf(args, 2), m.scratch);
}

void concatenate(std::string_view a, std::string_view b, std::string& out) {
    out.assign(a);
    out.append(b);
}

// A test on two texts: their pool space is freed, the logical result stays.
void textTest(Machine& m, Slot* args, bool result) {
    // Both texts are released before the logical is written into args[0], the slot that stays on
    // the stack as the result.
    m.release(args, 2);
    args[0].setLogical(result);
}

[[gnu::always_inline]] inline bool testTexts(Op test, std::string_view x, std::string_view y) {
    switch (test) {
        case Op::EqC: return startsWith(x, y);
        case Op::ExactC: return sameText(x, y);
        case Op::NeC: return !sameText(x, y);
        case Op::InC: return contains(x, y);
        case Op::LtC: return compareTexts(x, y) < 0;
        case Op::LeC: return compareTexts(x, y) <= 0;
        case Op::GtC: return compareTexts(x, y) > 0;
        // GeC is handled by the default case; FieldTextTest reuses this switch, with the test
        // opcode stored in the instruction.
        default: return compareTexts(x, y) >= 0;
    }
}

[[gnu::always_inline]] inline bool testNumbers(Op test, double x, double y) {
    switch (test) {
        case Op::EqN: return x == y;
        case Op::NeN: return x != y;
        case Op::LtN: return x < y;
        case Op::LeN: return x <= y;
        case Op::GtN: return x > y;
        default: return x >= y;
    }
}

double divide(Machine& m, double x, double y) {
    if (y != 0) return x / y;
    // Division by zero does not stop evaluation: the error is recorded, 1e250 is returned as the
    // quotient and the program runs on, so the caller gets both a result and the error code.
    m.error->code = err::DivideByZero;
    m.error->detail = kDivideByZero;
    return 1e250;
}

}  // namespace

// The operators are cases of the one dispatch switch: x is the left (or only)
// operand and takes the result, y the right one.
const Slot& Machine::run(const Program& program, ExprHost& h, ExprError& err) {
    // host and error are kept for applyFunction; setting top_ to 0 frees the whole pool left by
    // the previous evaluation.
    host = &h;
    error = &err;
    top_ = 0;
    Slot* sp = stack_.data();  // the first free slot
    const FieldRef* fields = program.fields.data();
    for (const Instr* ip = program.code.data();; ++ip) {
        // Operands sit at a[0..argc-1] and the result goes to a[0]; a push has argc 0, so a is the
        // free slot. For "1 2 add", the pushes fill slots 0 and 1, add takes a as slot 0, and sp
        // ends at 1.
        Slot* a = sp - ip->argc;
        Slot& x = a[0];
        const Slot& y = a[1];
        switch (ip->op) {
            case Op::PushText: sp->setView(program.texts[ip->arg]); break;
            case Op::PushNumber: sp->setNumber(program.numbers[ip->arg]); break;
            case Op::PushLogical: sp->setLogical(ip->arg != 0); break;
            case Op::FieldC: sp->setView(h.rawField(fields[ip->arg].field)); break;
            case Op::FieldN: sp->setNumber(readNumber(h.rawField(fields[ip->arg].field))); break;
            case Op::FieldD: sp->setNumber(dayNumberFromStored(h.rawField(fields[ip->arg].field))); break;
            case Op::FieldL: sp->setLogical(logicalField(h.rawField(fields[ip->arg].field))); break;
            case Op::FieldM:
                // The memo text is kept in the member memo so that the pushed view stays valid
                // after memoText returns.
                memo = h.memoText(fields[ip->arg].field);
                sp->setView(memo);
                break;
            // Dates are day numbers, so date plus or minus days and date minus date are plain
            // additions and subtractions.
            case Op::AddN: case Op::AddDN: case Op::AddND: x.num += y.num; break;
            case Op::SubN: case Op::SubDN: case Op::SubDD: x.num -= y.num; break;
            case Op::Mul: x.num *= y.num; break;
            case Op::Div: x.num = divide(*this, x.num, y.num); break;
            case Op::Pow: x.num = power(x.num, y.num); break;
            case Op::Neg: x.num = -x.num; break;
            case Op::Concat: textResult(*this, a, concatenate); break;
            case Op::SubC: textResult(*this, a, joinMovingSpaces); break;
            case Op::EqN: x.log = x.num == y.num; break;
            case Op::NeN: x.log = x.num != y.num; break;
            case Op::LtN: x.log = x.num < y.num; break;
            case Op::LeN: x.log = x.num <= y.num; break;
            case Op::GtN: x.log = x.num > y.num; break;
            case Op::GeN: x.log = x.num >= y.num; break;
            case Op::EqL: x.log = x.log == y.log; break;
            case Op::NeL: x.log = x.log != y.log; break;
            case Op::EqC: case Op::ExactC: case Op::NeC: case Op::InC:
            case Op::LtC: case Op::LeC: case Op::GtC: case Op::GeC:
                textTest(*this, a, testTexts(ip->op, x.text(), y.text()));
                break;
            case Op::FieldTextTest:
                sp->setLogical(testTexts(ip->test, h.rawField(fields[ip->arg].field),
                                         program.texts[ip->arg2]));
                break;
            case Op::FieldDtos: {
                std::string_view raw = h.rawField(fields[ip->arg].field);
                // Only an 8-character field whose stored date is not empty is pushed, as a view of
                // the field itself; any other field gives eight spaces.
                bool valid = raw.size() == 8 && dayNumberFromStored(raw) != kEmptyDate;
                sp->setView(valid ? raw : std::string_view("        "));
                break;
            }
            case Op::FieldNumberTest:
                sp->setLogical(testNumbers(ip->test, readNumber(h.rawField(fields[ip->arg].field)),
                                           program.numbers[ip->arg2]));
                break;
            case Op::And: x.log = x.log && y.log; break;
            case Op::Or: x.log = x.log || y.log; break;
            case Op::Not: x.log = !x.log; break;
            case Op::End: return stack_[0];
            // Every function opcode goes to applyFunction with its operand slots and their count.
            default: applyFunction(ip->op, *this, a, ip->argc); break;
        }
        sp = a + 1;
    }
}

bool Machine::test(const Program& program, ExprHost& h, ExprError& err) {
    // The fast path reads the field once and compares it with the constant without touching the
    // stack or the pool.
    if (singleTest_) {
        const Instr& in = program.code[0];
        std::string_view raw = h.rawField(program.fields[in.arg].field);
        if (in.op == Op::FieldTextTest) return testTexts(in.test, raw, program.texts[in.arg2]);
        return testNumbers(in.test, readNumber(raw), program.numbers[in.arg2]);
    }
    return run(program, h, err).log;
}

}  // namespace engine::expr

namespace engine {

// The evaluation entry points live beside the machine so the common path,
// a filter tested on every record, makes no further call.
namespace {

void setBlank(ValueType type, Value& out) {
    out.text.clear();
    // A blank date is kEmptyDate; other types get zero, empty text and false.
    out.number = type == ValueType::D ? kEmptyDate : 0;
    out.logical = false;
}

}  // namespace

void evaluateExprInto(const CompiledExpr& e, ExprHost& host, Value& out, ExprError& error) {
    // The error is cleared first, so any code present after the call comes from this evaluation.
    error.code = 0;
    error.detail.clear();
    out.type = e.type;
    try {
        const expr::Slot& r = e.machine.run(e.program, host, error);
        switch (e.type) {
            // Text results are copied out because the slot points into the pool, a field or the
            // program's constants, which later evaluations may reuse or change.
            case ValueType::C: case ValueType::M: out.text.assign(r.s, r.len); break;
            case ValueType::N: case ValueType::D: out.number = r.num; break;
            case ValueType::L: out.logical = r.log; break;
        }
    } catch (const expr::PoolOverflow&) {
        error.code = err::WorkingPool;
        error.detail = expr::kPoolOverflow;
        // On pool overflow the result is the blank of the expression's type, with err::WorkingPool
        // set.
        setBlank(e.type, out);
    }
}

bool evaluateCondition(const CompiledExpr& e, ExprHost& host, ExprError& error) {
    error.code = 0;
    error.detail.clear();
    // A non-logical expression gives false with no error code.
    if (e.type != ValueType::L) return false;
    try {
        return e.machine.test(e.program, host, error);
    } catch (const expr::PoolOverflow&) {
        error.code = err::WorkingPool;
        error.detail = expr::kPoolOverflow;
        return false;
    }
}

Value evaluateExpr(const CompiledExpr& e, ExprHost& host, ExprError& error) {
    Value v;
    evaluateExprInto(e, host, v, error);
    return v;
}

}  // namespace engine
