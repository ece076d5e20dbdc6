// Opcodes of the expression machine.
//
// Instruction kinds:
//   push constant   PushText (texts[arg]), PushNumber (numbers[arg], N or D),
//                   PushLogical (arg 0 or 1)
//   push field      FieldC, FieldN, FieldD, FieldL, FieldM (fields[arg]); the
//                   field carries its workarea, so alias references need no
//                   instruction of their own
//   apply           an operator or function opcode; argc operands are popped
//                   and the result pushed
//   fused           a field compared with a constant, DTOS of a date field:
//                   one instruction for the ones it replaces (FieldTextTest)
//   end             the result is the single value left on the stack
//
// Operand types are fixed at compile time, so each opcode names the types it
// works on (AddN, AddDN, Concat, ...) and the machine never checks a type.
#pragma once

#include <cstdint>

namespace engine::expr {

enum class Op : uint8_t {
    // Operands.
    PushText, PushNumber, PushLogical,
    FieldC, FieldN, FieldD, FieldL, FieldM,
    // Arithmetic and text joining.
    AddN, AddDN, AddND, Concat, SubN, SubDN, SubDD, SubC, Mul, Div, Pow, Neg,
    // Comparisons (the N forms serve dates too: both are numbers).
    EqN, EqL, EqC, ExactC, InC, NeN, NeL, NeC,
    LtN, LeN, GtN, GeN, LtC, LeC, GtC, GeC,
    // Logic.
    And, Or, Not,
    // Functions.
    Abs, Asc, At, Cdow, Chr, Cmonth, Ctod, Date, Day, Deleted, Dow, Dtoc, Dtos,
    Iif, Int, Left, Len, Lower, Ltrim, Max, Min, Mod, Month, Recno, Replicate,
    Right, Round, Rtrim, Soundex, Space, Str, Stuff, Substr, Trim, Upper, Val,
    Year,
    // A field compared with a constant, the commonest filter, in one step:
    // fields[arg] <test> texts[arg2] or numbers[arg2].
    FieldTextTest, FieldNumberTest,
    // DTOS of a date field: the stored YYYYMMDD itself when it is a valid
    // date, else 8 spaces (the usual index key and filter idiom).
    FieldDtos,
    End,
};

struct Instr {
    Op op = Op::End;
    uint8_t argc = 0;     // operands popped by an operator or function
    Op test = Op::End;    // the comparison of a field test
    int32_t arg = 0;      // constant or field index, or the logical constant
    int32_t arg2 = 0;     // the constant of a field test
};

// Comparisons of two texts, and of two numbers, giving a logical.
constexpr bool isTextTest(Op op) {
    switch (op) {
        case Op::EqC: case Op::ExactC: case Op::InC: case Op::NeC:
        case Op::LtC: case Op::LeC: case Op::GtC: case Op::GeC: return true;
        default: return false;
    }
}

constexpr bool isNumberTest(Op op) {
    switch (op) {
        case Op::EqN: case Op::NeN: case Op::LtN: case Op::LeN: case Op::GtN: case Op::GeN: return true;
        default: return false;
    }
}

}  // namespace engine::expr
