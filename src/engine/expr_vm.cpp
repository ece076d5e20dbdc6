// The machine: runs a postfix program over the value stack, and the
// operators. Functions live in expr_functions.cpp.
#include <cmath>
#include <cstring>

#include "engine/date_text.h"
#include "engine/errors.h"
#include "engine/expr_machine.h"
#include "engine/expr_messages.h"
#include "engine/expr_number.h"
#include "engine/expr_program.h"

namespace engine::expr {

void Machine::prepare(const Program& program) {
    stack_.assign(program.stackSize + 1, Slot{});
    pool_.assign(program.poolSize, '\0');
}

uint32_t Machine::markOf(const Slot* args, int argc) const {
    for (int i = 0; i < argc; ++i)
        if (args[i].region >= 0) return static_cast<uint32_t>(args[i].region);
    return top_;
}

char* Machine::claim(Slot& out, uint32_t mark, size_t n) {
    if (!fits(mark, n)) throw PoolOverflow{};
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
    char c = raw.empty() ? ' ' : raw[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view needle, std::string_view hay) {
    return !needle.empty() && hay.find(needle) != std::string_view::npos;
}

// C - C: the left text without its trailing spaces, the right text, then
// the spaces that were removed.
void joinMovingSpaces(std::string_view left, std::string_view right, std::string& out) {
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
    build(args[0].text(), args[1].text(), m.scratch);
    m.setText(args[0], m.markOf(args, 2), m.scratch);
}

void concatenate(std::string_view a, std::string_view b, std::string& out) {
    out.assign(a);
    out.append(b);
}

void compareTexts(Machine& m, Slot* args, bool result) {
    m.release(args, 2);
    args[0].setLogical(result);
}

}  // namespace

void applyOperator(Op op, Machine& m, Slot* a) {
    Slot& x = a[0];
    const Slot& y = a[1];
    switch (op) {
        case Op::AddN: case Op::AddDN: case Op::AddND: x.num += y.num; break;
        case Op::SubN: case Op::SubDN: case Op::SubDD: x.num -= y.num; break;
        case Op::Mul: x.num *= y.num; break;
        case Op::Div:
            if (y.num == 0) {
                m.error->code = err::DivideByZero;
                m.error->detail = kDivideByZero;
                x.num = 1e250;
            } else {
                x.num /= y.num;
            }
            break;
        case Op::Pow: x.num = power(x.num, y.num); break;
        case Op::Neg: x.num = -x.num; break;
        case Op::Concat: textResult(m, a, concatenate); break;
        case Op::SubC: textResult(m, a, joinMovingSpaces); break;
        case Op::EqN: x.log = x.num == y.num; break;
        case Op::NeN: x.log = x.num != y.num; break;
        case Op::LtN: x.log = x.num < y.num; break;
        case Op::LeN: x.log = x.num <= y.num; break;
        case Op::GtN: x.log = x.num > y.num; break;
        case Op::GeN: x.log = x.num >= y.num; break;
        case Op::EqL: x.log = x.log == y.log; break;
        case Op::NeL: x.log = x.log != y.log; break;
        case Op::EqC: compareTexts(m, a, startsWith(x.text(), y.text())); break;
        case Op::ExactC: compareTexts(m, a, x.text() == y.text()); break;
        case Op::NeC: compareTexts(m, a, x.text() != y.text()); break;
        case Op::InC: compareTexts(m, a, contains(x.text(), y.text())); break;
        case Op::LtC: compareTexts(m, a, x.text() < y.text()); break;
        case Op::LeC: compareTexts(m, a, x.text() <= y.text()); break;
        case Op::GtC: compareTexts(m, a, x.text() > y.text()); break;
        case Op::GeC: compareTexts(m, a, x.text() >= y.text()); break;
        case Op::And: x.log = x.log && y.log; break;
        case Op::Or: x.log = x.log || y.log; break;
        case Op::Not: x.log = !x.log; break;
        default: break;
    }
}

const Slot& Machine::run(const Program& program, ExprHost& h, ExprError& err) {
    host = &h;
    error = &err;
    top_ = 0;
    Slot* sp = stack_.data();
    const std::vector<FieldRef>& fields = program.fields;
    for (const Instr* ip = program.code.data();; ++ip) {
        switch (ip->op) {
            case Op::PushText: sp++->setView(program.texts[ip->arg]); break;
            case Op::PushNumber: sp++->setNumber(program.numbers[ip->arg]); break;
            case Op::PushLogical: sp++->setLogical(ip->arg != 0); break;
            case Op::FieldC: sp++->setView(h.rawField(fields[ip->arg].field)); break;
            case Op::FieldN: sp++->setNumber(readNumber(h.rawField(fields[ip->arg].field))); break;
            case Op::FieldD:
                sp++->setNumber(dayNumberFromStored(h.rawField(fields[ip->arg].field)));
                break;
            case Op::FieldL: sp++->setLogical(logicalField(h.rawField(fields[ip->arg].field))); break;
            case Op::FieldM:
                memo = h.memoText(fields[ip->arg].field);
                sp++->setView(memo);
                break;
            case Op::End: return stack_[0];
            default:
                sp -= ip->argc;
                if (ip->op < Op::Abs) applyOperator(ip->op, *this, sp);
                else applyFunction(ip->op, *this, sp, ip->argc);
                ++sp;
                break;
        }
    }
}

}  // namespace engine::expr
