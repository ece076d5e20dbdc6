// The public face of the expression language: compile and validate
// (evaluation is in expr_vm.cpp, beside the machine).
#include "engine/expr.h"

#include <new>

#include "engine/errors.h"
#include "engine/expr_compiler.h"
#include "engine/expr_messages.h"
#include "engine/expr_program.h"
#include "engine/latin2.h"

namespace engine {

namespace {

// Measured on the trimmed text, so surrounding blanks do not count toward the 220-byte limit.
constexpr size_t kMaxKeyLength = 220;

}  // namespace

// Defined here, where CompiledExpr is a complete type, so ExprPtr's deleter works for callers that
// see only the forward declaration.
void freeExpr(CompiledExpr* e) { delete e; }

CompileResult compileExpr(std::string_view text, ExprHost& host) {
    // The object is owned by ExprPtr from the start, so an exception thrown during compiling frees
    // it.
    ExprPtr e(new CompiledExpr);
    e->source = std::string(text);
    try {
        expr::compileInto(text, host, *e);
    } catch (const expr::CompileFailure& f) {
        return {nullptr, {f.code, f.detail}};
    } catch (const std::bad_alloc&) {
        // Running out of memory while compiling becomes code 217 instead of escaping to the
        // caller.
        return {nullptr, {err::InsufficientMemory, " [AssignExpr]"}};
    }
    return {std::move(e), {}};
}

const std::string& exprSource(const CompiledExpr& e) { return e.source; }
ValueType exprType(const CompiledExpr& e) { return e.type; }
int exprLength(const CompiledExpr& e) { return e.length; }
int exprDecimals(const CompiledExpr& e) { return e.decimals; }

// Checks run cheapest first: emptiness (359), key length (360), then compiling, where that error
// code is passed through. Last comes the result type: keys refuse memo and logical results (361),
// and filters demand a logical result (362).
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
