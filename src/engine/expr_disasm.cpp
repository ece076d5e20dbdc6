// The disassembler: a compiled program as one line of postfix mnemonics.
//
//   "text"        string literal        NAME          field (alias->name too)
//   12.5          numeric constant      .T. .F.       logical constant
//   add sub ...   operator, with the operand types when they matter
//                 (add.dn = date + number, eq.c = text prefix match)
//   upper/1       function and argument count
// A fused instruction is shown as the instructions it replaces, so the
// listing reads the same with or without fusing.
#include <charconv>
#include <string>

#include "engine/expr_program.h"

namespace engine::expr {
namespace {

const char* mnemonic(Op op) {
    static const char* const kNames[] = {
        "push.text", "push.number", "push.logical",
        "field.c", "field.n", "field.d", "field.l", "field.m",
        "add", "add.dn", "add.nd", "concat", "sub", "sub.dn", "sub.dd", "sub.c",
        "mul", "div", "pow", "neg",
        "eq", "eq.l", "eq.c", "exact", "in", "ne", "ne.l", "ne.c",
        "lt", "le", "gt", "ge", "lt.c", "le.c", "gt.c", "ge.c",
        "and", "or", "not",
        "abs", "asc", "at", "cdow", "chr", "cmonth", "ctod", "date", "day", "deleted",
        "dow", "dtoc", "dtos", "iif", "int", "left", "len", "lower", "ltrim", "max", "min",
        "mod", "month", "recno", "replicate", "right", "round", "rtrim", "soundex", "space",
        "str", "stuff", "substr", "trim", "upper", "val", "year",
        "field.test.c", "field.test.n", "field.dtos", "end",
    };
    static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(Op::End) + 1);
    return kNames[static_cast<size_t>(op)];
}

std::string number(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string instruction(const Program& p, const Instr& in) {
    switch (in.op) {
        case Op::PushText: return "\"" + p.texts[in.arg] + "\"";
        case Op::PushNumber: return number(p.numbers[in.arg]);
        case Op::PushLogical: return in.arg ? ".T." : ".F.";
        case Op::FieldC: case Op::FieldN: case Op::FieldD: case Op::FieldL: case Op::FieldM:
            return p.fields[in.arg].name;
        // A field test shows the three instructions it stands for.
        case Op::FieldTextTest:
            return p.fields[in.arg].name + " \"" + p.texts[in.arg2] + "\" " + mnemonic(in.test);
        case Op::FieldDtos: return p.fields[in.arg].name + " dtos/1";
        case Op::FieldNumberTest:
            return p.fields[in.arg].name + " " + number(p.numbers[in.arg2]) + " " + mnemonic(in.test);
        default: break;
    }
    std::string s = mnemonic(in.op);
    if (in.op >= Op::Abs && in.op <= Op::Year) {
        s += '/';
        s += std::to_string(in.argc);
    }
    return s;
}

}  // namespace

std::string disassemble(const Program& program) {
    std::string out;
    for (const Instr& in : program.code) {
        if (in.op == Op::End) break;
        if (!out.empty()) out += ' ';
        out += instruction(program, in);
    }
    return out;
}

}  // namespace engine::expr
