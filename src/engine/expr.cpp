// The public face of the expression language: compile, evaluate, validate.
#include "engine/expr.h"

#include "engine/errors.h"
#include "engine/expr_compiler.h"
#include "engine/expr_messages.h"
#include "engine/expr_program.h"
#include "engine/latin2.h"

namespace engine {

namespace {

constexpr size_t kMaxKeyLength = 220;

void setBlank(ValueType type, Value& out) {
    out.text.clear();
    out.number = type == ValueType::D ? kEmptyDate : 0;
    out.logical = false;
}

}  // namespace

void freeExpr(CompiledExpr* e) { delete e; }

CompileResult compileExpr(std::string_view text, ExprHost& host) {
    ExprPtr e(new CompiledExpr);
    e->source = std::string(text);
    try {
        expr::compileInto(text, host, *e);
    } catch (const expr::CompileFailure& f) {
        return {nullptr, {f.code, f.detail}};
    }
    return {std::move(e), {}};
}

const std::string& exprSource(const CompiledExpr& e) { return e.source; }
ValueType exprType(const CompiledExpr& e) { return e.type; }
int exprLength(const CompiledExpr& e) { return e.length; }
int exprDecimals(const CompiledExpr& e) { return e.decimals; }

void evaluateExprInto(const CompiledExpr& e, ExprHost& host, Value& out, ExprError& error) {
    error.code = 0;
    error.detail.clear();
    out.type = e.type;
    try {
        const expr::Slot& r = e.machine.run(e.program, host, error);
        switch (e.type) {
            case ValueType::C: case ValueType::M: out.text.assign(r.s, r.len); break;
            case ValueType::N: case ValueType::D: out.number = r.num; break;
            case ValueType::L: out.logical = r.log; break;
        }
    } catch (const expr::PoolOverflow&) {
        error.code = err::WorkingPool;
        error.detail = expr::kPoolOverflow;
        setBlank(e.type, out);
    }
}

Value evaluateExpr(const CompiledExpr& e, ExprHost& host, ExprError& error) {
    Value v;
    evaluateExprInto(e, host, v, error);
    return v;
}

int validateExpr(std::string_view text, bool forKey, ExprHost& host) {
    std::string trimmed = TrimStr(text);
    if (trimmed.empty()) return err::ExprEmpty;
    if (forKey && trimmed.size() > kMaxKeyLength) return err::KeyTooLong;
    CompileResult r = compileExpr(trimmed, host);
    if (!r.expr) return r.error.code;
    ValueType type = exprType(*r.expr);
    if (forKey && (type == ValueType::M || type == ValueType::L)) return err::KeyWrongType;
    if (!forKey && type != ValueType::L) return err::FilterNotLogical;
    return 0;
}

}  // namespace engine
