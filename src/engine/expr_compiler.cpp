// The compiler: a precedence-climbing parser that type-checks as it goes and
// emits postfix code.
//
// Working-pool size: the sum over the program of
//   - each reference to a character field: its length + 1,
//   - each string literal: its length + 1,
//   - each call of a function with a text result: the function's reserve
//     (keyword table).
// Every reference counts, so upper(nev) + upper(nev) gets room for both. A
// result that replaces its operands is never longer than they were together
// (joining, UPPER, LEFT, STUFF, IIF...), so expressions made of fields,
// literals and such functions always fit; only growth beyond the reserves
// (REPLICATE, SPACE or STR longer than 256 characters) overflows. Memo
// fields add nothing: a memo may only stand alone, and its text is handed
// out without passing through the pool.
#include "engine/expr_compiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/errors.h"
#include "engine/expr_date_names.h"
#include "engine/expr_keywords.h"
#include "engine/expr_messages.h"
#include "engine/expr_program.h"
#include "engine/expr_scanner.h"
#include "engine/expr_types.h"

namespace engine::expr {
namespace {

// Binding levels of the binary operators, loosest first; all bind to the
// left. The prefix operators -, + and .NOT. bind tighter than every one of
// them, so -x^2 is (-x)^2 and .NOT. a = b is (.NOT. a) = b.
constexpr int kLevelOr = 1;          // .OR.
constexpr int kLevelAnd = 2;         // .AND.
constexpr int kLevelEquality = 3;    // =  #  <>
constexpr int kLevelContains = 4;    // $  ==
constexpr int kLevelCompare = 5;     // <  >  <=  >=
constexpr int kLevelSum = 6;         // +  -
constexpr int kLevelProduct = 7;     // *  /
constexpr int kLevelPower = 8;       // ^  **

// What the compiler knows of a value on the stack.
struct Shape {
    explicit Shape(ValueType t, int len = 0, int dec = 0, std::optional<double> value = {})
        : type(t), length(len), decimals(dec), constant(value) {}
    ValueType type;
    int length;    // longest text it can be (C); field width (N)
    int decimals;  // N
    std::optional<double> constant;  // a numeric literal
};

// A token with its name resolved.
struct Lexeme {
    Token token;
    Keyword keyword = Keyword::None;
    const FunctionInfo* function = nullptr;
    bool isField = false;
    ExprField field;
};

int clampLength(double v) { return v <= 0 ? 0 : v >= 65535 ? 65535 : static_cast<int>(v); }

class Compiler {
public:
    Compiler(std::string_view text, ExprHost& host, CompiledExpr& out)
        : text_(text), scanner_(text), host_(host), out_(out), program_(out.program) {}

    void compile();

private:
    // Tokens.
    void advance();
    void resolveName(Lexeme& lx);
    bool is(Tok kind) const { return cur_.token.kind == kind; }
    std::optional<std::pair<Binary, int>> binaryOperator() const;
    std::optional<Unary> prefixOperator() const;

    // Grammar.
    void expression(int minLevel);
    void unary();
    void primary();
    void call();
    int arguments(const FunctionInfo& fn, std::string& argTypes);

    // Types and code.
    void applyBinary(Binary op);
    void applyUnary(Unary op);
    void applyCall(const FunctionInfo& fn, const std::string& argTypes);
    Shape callShape(const FunctionInfo& fn, ValueType result, const Shape* args, int argc) const;
    void pushText(std::string_view text);
    void pushNumber(const Token& t);
    void pushField(const Lexeme& lx);
    void emit(Op op, int argc, int32_t arg, Shape result);
    bool fuse(Op op);

    // Errors.
    [[noreturn]] void fail(std::string_view message) const;
    [[noreturn]] void syntaxError() const { fail(kSyntaxError); }
    void nest(int entries);
    void unnest(int entries) { depth_ -= entries; }

    std::string_view text_;
    Scanner scanner_;
    ExprHost& host_;
    CompiledExpr& out_;
    Program& program_;
    Lexeme cur_;
    std::vector<Shape> shapes_;
    int depth_ = 1;  // the parser's initial state
};

void Compiler::compile() {
    advance();
    expression(kLevelOr);
    if (!is(Tok::End)) syntaxError();
    const Shape& result = shapes_.back();
    out_.type = result.type;
    out_.length = result.length;
    out_.decimals = result.decimals;
    program_.code.push_back(Instr{});
    out_.machine.prepare(program_);
}

// --- tokens ---------------------------------------------------------------

void Compiler::advance() {
    cur_ = Lexeme();
    cur_.token = scanner_.next();
    if (is(Tok::Error)) syntaxError();
    if (is(Tok::Name)) resolveName(cur_);
}

// A name is a field (unless a '(' follows it), else a keyword, else a
// function; a name found nowhere is a syntax error.
void Compiler::resolveName(Lexeme& lx) {
    const std::string& name = lx.token.name;
    size_t arrow = name.find("->");
    if (arrow != std::string::npos) {
        lx.isField = host_.findField(std::string_view(name).substr(0, arrow),
                                     std::string_view(name).substr(arrow + 2), lx.field);
        if (!lx.isField) syntaxError();
        return;
    }
    if (!lx.token.parenFollows && host_.findField("", name, lx.field)) {
        lx.isField = true;
        return;
    }
    lx.keyword = findKeyword(name);
    if (lx.keyword != Keyword::None) return;
    lx.function = findFunction(name);
    if (lx.function == nullptr) syntaxError();
}

std::optional<std::pair<Binary, int>> Compiler::binaryOperator() const {
    using P = std::pair<Binary, int>;
    if (cur_.keyword == Keyword::Or) return P{Binary::Or, kLevelOr};
    if (cur_.keyword == Keyword::And) return P{Binary::And, kLevelAnd};
    switch (cur_.token.kind) {
        case Tok::Eq: return P{Binary::Eq, kLevelEquality};
        case Tok::Ne: return P{Binary::Ne, kLevelEquality};
        case Tok::Dollar: return P{Binary::Dollar, kLevelContains};
        case Tok::EqEq: return P{Binary::EqEq, kLevelContains};
        case Tok::Lt: return P{Binary::Lt, kLevelCompare};
        case Tok::Gt: return P{Binary::Gt, kLevelCompare};
        case Tok::Le: return P{Binary::Le, kLevelCompare};
        case Tok::Ge: return P{Binary::Ge, kLevelCompare};
        case Tok::Plus: return P{Binary::Plus, kLevelSum};
        case Tok::Minus: return P{Binary::Minus, kLevelSum};
        case Tok::Star: return P{Binary::Star, kLevelProduct};
        case Tok::Slash: return P{Binary::Slash, kLevelProduct};
        case Tok::Power: return P{Binary::Power, kLevelPower};
        default: return std::nullopt;
    }
}

std::optional<Unary> Compiler::prefixOperator() const {
    if (cur_.keyword == Keyword::Not) return Unary::Not;
    if (is(Tok::Minus)) return Unary::Minus;
    if (is(Tok::Plus)) return Unary::Plus;
    return std::nullopt;
}

// --- grammar --------------------------------------------------------------

void Compiler::expression(int minLevel) {
    unary();
    for (;;) {
        auto op = binaryOperator();
        if (!op || op->second < minLevel) return;
        nest(2);  // the left operand and the operator wait
        advance();
        expression(op->second + 1);
        unnest(2);
        applyBinary(op->first);
    }
}

void Compiler::unary() {
    std::optional<Unary> op = prefixOperator();
    if (!op) return primary();
    nest(1);
    advance();
    unary();
    unnest(1);
    applyUnary(*op);
}

void Compiler::primary() {
    if (cur_.isField) {
        pushField(cur_);
    } else if (cur_.function != nullptr) {
        return call();
    } else if (cur_.keyword == Keyword::True || cur_.keyword == Keyword::False) {
        emit(Op::PushLogical, 0, cur_.keyword == Keyword::True ? 1 : 0, Shape{ValueType::L, 1});
    } else if (is(Tok::Text)) {
        pushText(cur_.token.text);
    } else if (is(Tok::Number)) {
        pushNumber(cur_.token);
    } else if (is(Tok::LParen)) {
        nest(1);
        advance();
        expression(kLevelOr);
        if (!is(Tok::RParen)) syntaxError();
        unnest(1);
    } else {
        syntaxError();
    }
    advance();
}

void Compiler::call() {
    const FunctionInfo& fn = *cur_.function;
    nest(1);  // the name
    advance();
    if (!is(Tok::LParen)) syntaxError();
    nest(1);
    advance();
    std::string argTypes;
    int pending = arguments(fn, argTypes);
    advance();  // past ')': the call is complete at the next token
    unnest(2 + pending);
    applyCall(fn, argTypes);
}

// Parses exactly the arguments the function takes, up to its ')'. Returns
// the parser entries the arguments kept pending.
int Compiler::arguments(const FunctionInfo& fn, std::string& argTypes) {
    int pending = 0;
    for (int n = 1; n <= fn.maxArgs; ++n) {
        expression(kLevelOr);
        argTypes += static_cast<char>(shapes_.back().type);
        bool more = n < fn.minArgs || (n < fn.maxArgs && is(Tok::Comma));
        if (!more) break;
        if (!is(Tok::Comma)) syntaxError();
        nest(2);
        pending += 2;
        advance();
    }
    if (!is(Tok::RParen)) syntaxError();
    return pending;
}

void Compiler::nest(int entries) {
    depth_ += entries;
    if (depth_ > kParserStackLimit) fail(kStackOverflow);
}

// --- types and code -------------------------------------------------------

void Compiler::applyBinary(Binary op) {
    Shape right = shapes_.back();
    Shape left = shapes_[shapes_.size() - 2];
    auto typed = typeBinary(op, left.type, right.type);
    if (!typed) fail(operatorMismatch(binaryName(op)));
    Shape result{typed->result, 1};
    if (result.type == ValueType::C) result.length = left.length + right.length;
    if (result.type == ValueType::N) result.length = 20;
    if (result.type == ValueType::D) result.length = 8;
    result.decimals = std::max(left.decimals, right.decimals);
    emit(typed->op, 2, 0, result);
}

void Compiler::applyUnary(Unary op) {
    Shape operand = shapes_.back();
    auto typed = typeUnary(op, operand.type);
    if (!typed) fail(operatorMismatch(unaryName(op)));
    if (typed->op == Op::End) return;  // unary plus changes nothing
    operand.constant.reset();
    emit(typed->op, 1, 0, operand);
}

void Compiler::applyCall(const FunctionInfo& fn, const std::string& argTypes) {
    auto result = typeCall(fn, argTypes);
    if (!result) fail(functionMismatch(fn.name));
    int argc = static_cast<int>(argTypes.size());
    Shape shape = callShape(fn, *result, shapes_.data() + shapes_.size() - argc, argc);
    program_.poolSize += fn.reserve;
    emit(fn.op, argc, 0, shape);
}

// The foreseeable length of a call's result (for index keys).
Shape Compiler::callShape(const FunctionInfo& fn, ValueType result, const Shape* args,
                          int argc) const {
    Shape s{result, result == ValueType::D ? 8 : result == ValueType::L ? 1 : 20};
    if (result == ValueType::N) {
        for (int i = 0; i < argc; ++i) s.decimals = std::max(s.decimals, args[i].decimals);
        return s;
    }
    if (result != ValueType::C) return s;
    auto num = [&](int i, int otherwise) {
        return i < argc && args[i].constant ? clampLength(*args[i].constant) : otherwise;
    };
    int code = host_.dateFormat().effectiveCode();
    switch (fn.op) {
        case Op::Cdow: s.length = static_cast<int>(weekdayWidth(code)); break;
        case Op::Cmonth: s.length = static_cast<int>(monthWidth(code)); break;
        case Op::Chr: s.length = 1; break;
        case Op::Dtoc: s.length = static_cast<int>(host_.dateFormat().fullLength()); break;
        case Op::Dtos: s.length = 8; break;
        case Op::Iif: s.length = std::max(args[1].length, args[2].length); break;
        case Op::Left: case Op::Right: s.length = std::min(args[0].length, num(1, args[0].length)); break;
        case Op::Substr: s.length = std::min(args[0].length, num(2, args[0].length)); break;
        case Op::Replicate: s.length = clampLength(double(args[0].length) * num(1, fn.reserve)); break;
        case Op::Soundex: s.length = 4; break;
        case Op::Space: s.length = num(0, fn.reserve); break;
        case Op::Str: s.length = argc == 1 ? 10 : num(1, fn.reserve); break;
        case Op::Stuff: s.length = args[0].length + args[3].length; break;
        default: s.length = args[0].length; break;  // case and trimming
    }
    return s;
}

void Compiler::pushText(std::string_view text) {
    program_.poolSize += text.size() + 1;
    program_.texts.emplace_back(text);
    emit(Op::PushText, 0, static_cast<int32_t>(program_.texts.size() - 1),
         Shape{ValueType::C, static_cast<int>(text.size())});
}

void Compiler::pushNumber(const Token& t) {
    double value = 0;
    auto r = std::from_chars(t.name.data(), t.name.data() + t.name.size(), value);
    if (r.ec == std::errc::result_out_of_range) value = HUGE_VAL;  // numbers have no sign
    size_t point = t.name.find('.');
    size_t exponent = t.name.find('E');
    int decimals = 0;
    if (point != std::string::npos)
        decimals = static_cast<int>(std::min(exponent, t.name.size()) - point - 1);
    program_.numbers.push_back(value);
    Shape s{ValueType::N, static_cast<int>(t.name.size()), decimals, value};
    emit(Op::PushNumber, 0, static_cast<int32_t>(program_.numbers.size() - 1), s);
}

void Compiler::pushField(const Lexeme& lx) {
    const ExprField& f = lx.field;
    Op op;
    ValueType type;
    switch (f.type) {
        case 'C': op = Op::FieldC; type = ValueType::C; break;
        case 'N': case 'F': op = Op::FieldN; type = ValueType::N; break;
        case 'D': op = Op::FieldD; type = ValueType::D; break;
        case 'L': op = Op::FieldL; type = ValueType::L; break;
        case 'M': op = Op::FieldM; type = ValueType::M; break;
        // Types are fixed at compile time, so a field the language cannot
        // read (B, G, P...) is refused here rather than on every evaluation.
        default: throw CompileFailure{err::UnknownDataType, std::string(kUnknownType)};
    }
    if (type == ValueType::C) program_.poolSize += f.length + 1;
    program_.fields.push_back({f, lx.token.name});
    int length = type == ValueType::D ? 8 : type == ValueType::L ? 1 : f.length;
    emit(op, 0, static_cast<int32_t>(program_.fields.size() - 1),
         Shape{type, length, type == ValueType::N ? f.decimals : 0});
}

// Fuses "field, constant, comparison" into one field test, and "date
// field, DTOS" into one instruction.
bool Compiler::fuse(Op op) {
    std::vector<Instr>& code = program_.code;
    if (op == Op::Dtos && !code.empty() && code.back().op == Op::FieldD) {
        code.back().op = Op::FieldDtos;
        return true;
    }
    if (code.size() < 2) return false;
    Instr& left = code[code.size() - 2];
    const Instr& right = code.back();
    bool text = isTextTest(op) && left.op == Op::FieldC && right.op == Op::PushText;
    bool number = isNumberTest(op) && left.op == Op::FieldN && right.op == Op::PushNumber;
    if (!text && !number) return false;
    left = {text ? Op::FieldTextTest : Op::FieldNumberTest, 0, op, left.arg, right.arg};
    code.pop_back();
    return true;
}

void Compiler::emit(Op op, int argc, int32_t arg, Shape result) {
    if (argc == 0 || !fuse(op)) program_.code.push_back({op, static_cast<uint8_t>(argc), Op::End, arg, 0});
    shapes_.erase(shapes_.end() - argc, shapes_.end());
    shapes_.push_back(std::move(result));
    program_.stackSize = std::max(program_.stackSize, shapes_.size());
}

void Compiler::fail(std::string_view message) const {
    const Token& t = cur_.token;
    size_t position = t.kind == Tok::End ? std::max<size_t>(t.start, 1) : t.start + 1;
    throw CompileFailure{err::ExprCompile, compileErrorDetail(message, text_, position)};
}

}  // namespace

void compileInto(std::string_view text, ExprHost& host, CompiledExpr& out) {
    Compiler(text, host, out).compile();
}

}  // namespace engine::expr
