// Placeholder until the expression compiler lands.
#include "engine/errors.h"
#include "engine/expr.h"

namespace engine {
// Holds only the source text, which exprSource returns.
class CompiledExpr {
public:
    std::string source;
};
void freeExpr(CompiledExpr* e) { delete e; }
// Every compile fails with err::ExprCompile and detail "not built"; evaluateExpr returns a default
// Value, and validateExpr returns err::ExprCompile for any text.
CompileResult compileExpr(std::string_view, ExprHost&) {
    CompileResult r;
    r.error = {err::ExprCompile, "not built"};
    return r;
}
const std::string& exprSource(const CompiledExpr& e) { return e.source; }
ValueType exprType(const CompiledExpr&) { return ValueType::L; }
Value evaluateExpr(const CompiledExpr&, ExprHost&, ExprError&) { return {}; }
int validateExpr(std::string_view, bool, ExprHost&) { return err::ExprCompile; }
}  // namespace engine
