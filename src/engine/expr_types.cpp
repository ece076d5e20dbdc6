/*
 * Decides the types of operators and calls. typeBinary searches the kBinaryRules table for an
 * exact match of operator and both operand types, which gives the opcode and the result type.
 * typeUnary checks the three prefix operators directly. typeCall compares a call's argument type
 * string with a function's signature and then with its alternative. binaryName and unaryName
 * supply the operator spellings used in mismatch messages.
 */
#include "engine/expr_types.h"

namespace engine::expr {
namespace {

constexpr ValueType C = ValueType::C, N = ValueType::N, L = ValueType::L, D = ValueType::D;

// One accepted combination: the operator, the left and right operand types, the result type and
// the opcode the compiler emits for it.
struct BinaryRule {
    Binary op;
    ValueType left, right, result;
    Op code;
};

// clang-format off
const BinaryRule kBinaryRules[] = {
    {Binary::Plus,   N, N, N, Op::AddN},   {Binary::Plus,  D, N, D, Op::AddDN},
    {Binary::Plus,   N, D, D, Op::AddND},  {Binary::Plus,  C, C, C, Op::Concat},
    {Binary::Minus,  N, N, N, Op::SubN},   {Binary::Minus, D, N, D, Op::SubDN},
    {Binary::Minus,  D, D, N, Op::SubDD},  {Binary::Minus, C, C, C, Op::SubC},
    {Binary::Star,   N, N, N, Op::Mul},    {Binary::Slash, N, N, N, Op::Div},
    {Binary::Power,  N, N, N, Op::Pow},
    {Binary::Eq,     N, N, L, Op::EqN},    {Binary::Eq,    D, D, L, Op::EqN},
    {Binary::Eq,     L, L, L, Op::EqL},    {Binary::Eq,    C, C, L, Op::EqC},
    {Binary::EqEq,   C, C, L, Op::ExactC}, {Binary::Dollar, C, C, L, Op::InC},
    {Binary::Ne,     N, N, L, Op::NeN},    {Binary::Ne,    D, D, L, Op::NeN},
    {Binary::Ne,     L, L, L, Op::NeL},    {Binary::Ne,    C, C, L, Op::NeC},
    {Binary::Lt,     N, N, L, Op::LtN},    {Binary::Lt,    D, D, L, Op::LtN},
    {Binary::Lt,     C, C, L, Op::LtC},
    {Binary::Le,     N, N, L, Op::LeN},    {Binary::Le,    D, D, L, Op::LeN},
    {Binary::Le,     C, C, L, Op::LeC},
    {Binary::Gt,     N, N, L, Op::GtN},    {Binary::Gt,    D, D, L, Op::GtN},
    {Binary::Gt,     C, C, L, Op::GtC},
    {Binary::Ge,     N, N, L, Op::GeN},    {Binary::Ge,    D, D, L, Op::GeN},
    {Binary::Ge,     C, C, L, Op::GeC},
    {Binary::And,    L, L, L, Op::And},    {Binary::Or,    L, L, L, Op::Or},
};
// clang-format on

bool matches(std::string_view wanted, std::string_view given) {
    // given must equal the leading characters of wanted, so a call with fewer arguments than the
    // signature lists matches its prefix, while one with more never matches.
    if (given.size() > wanted.size()) return false;
    for (size_t i = 0; i < given.size(); ++i)
        if (wanted[i] != given[i]) return false;
    return true;
}

}  // namespace

std::optional<Typed> typeBinary(Binary op, ValueType left, ValueType right) {
    for (const BinaryRule& r : kBinaryRules)
        if (r.op == op && r.left == left && r.right == right) return Typed{r.code, r.result};
    return std::nullopt;
}

std::optional<Typed> typeUnary(Unary op, ValueType operand) {
    switch (op) {
        case Unary::Minus: if (operand == N) return Typed{Op::Neg, N}; break;
        // Only N takes unary minus or plus and only L takes .NOT.; any other operand type falls
        // through to nullopt.
        case Unary::Plus: if (operand == N) return Typed{Op::End, N}; break;
        case Unary::Not: if (operand == L) return Typed{Op::Not, L}; break;
    }
    return std::nullopt;
}

std::optional<ValueType> typeCall(const FunctionInfo& fn, std::string_view argTypes) {
    // The count was checked by the parser; optional arguments are trailing.
    if (matches(fn.args, argTypes)) return fn.result;
    // altArgs is tried only when it is non-empty, and a match there gives altResult instead of
    // result.
    if (!fn.altArgs.empty() && matches(fn.altArgs, argTypes)) return fn.altResult;
    return std::nullopt;
}

std::string_view binaryName(Binary op) {
    switch (op) {
        case Binary::Plus: return "+";
        case Binary::Minus: return "-";
        case Binary::Star: return "*";
        case Binary::Slash: return "/";
        case Binary::Power: return "** or ^";
        case Binary::Eq: return "=";
        case Binary::EqEq: return "==";
        case Binary::Ne: return "<>";
        case Binary::Lt: return "<";
        case Binary::Le: return "<=";
        case Binary::Gt: return ">";
        case Binary::Ge: return ">=";
        case Binary::Dollar: return "$";
        case Binary::And: return ".AND.";
        case Binary::Or: return ".OR.";
    }
    // Reached only for a value outside the enumerators, and gives an empty name.
    return "";
}

std::string_view unaryName(Unary op) {
    switch (op) {
        case Unary::Minus: return "Unary -";
        case Unary::Plus: return "Unary +";
        case Unary::Not: return ".NOT.";
    }
    return "";
}

}  // namespace engine::expr
