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
    End,
};

struct Instr {
    Op op = Op::End;
    uint8_t argc = 0;  // operands popped by an operator or function
    int32_t arg = 0;   // constant or field index, or the logical constant
};

}  // namespace engine::expr
