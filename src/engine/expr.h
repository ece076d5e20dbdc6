// The dBASE-style expression language: compile once, evaluate many times.
//
// Filters, while conditions, index keys and index FOR conditions are written
// in this language. The module is pure: it knows nothing of files or
// workareas and reaches table data only through an ExprHost. Errors travel
// as values (ExprError); the engine turns them into its last error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/date_text.h"

namespace engine {

enum class ValueType : char { C = 'C', N = 'N', L = 'L', D = 'D', M = 'M' };

// A typed value. Texts are Latin-2 byte strings; dates are day numbers
// (kEmptyDate for the empty date); F fields evaluate as N.
struct Value {
    ValueType type = ValueType::L;
    std::string text;      // C and M
    double number = 0;     // N and D
    bool logical = false;  // L
};

// A field found by name: the workarea it lives in (0 = the current one) and
// its number there (from 1), with its declared type, length and decimals.
struct ExprField {
    int area = 0;
    int field = 0;
    char type = 'C';  // C, N, F, L, D or M
    int length = 0;
    int decimals = 0;
};

// What the expression language needs from the engine.
class ExprHost {
public:
    virtual ~ExprHost() = default;
    // Looks up a field of the current workarea (alias empty) or of the open
    // workarea whose alias matches (first 10 characters compared).
    virtual bool findField(std::string_view alias, std::string_view name, ExprField& out) = 0;
    // Raw stored bytes of the field in the current record of its workarea;
    // blanks of the field's width when that table has no records.
    virtual std::string_view rawField(const ExprField& f) = 0;
    // Text of the memo the field refers to ("" when none).
    virtual std::string memoText(const ExprField& f) = 0;
    // Deleted flag and record number of the current workarea.
    virtual bool deleted() = 0;
    virtual double recNo() = 0;
    virtual DateFormat dateFormat() = 0;
    // Today's date as a day number (DATE()).
    virtual double today() = 0;
};

struct ExprError {
    uint16_t code = 0;   // 0 = no error
    std::string detail;  // the engine's detail text, e.g. "Error in expression : ..."
};

class CompiledExpr;
void freeExpr(CompiledExpr* e);
struct CompiledExprDeleter {
    void operator()(CompiledExpr* e) const { freeExpr(e); }
};
using ExprPtr = std::unique_ptr<CompiledExpr, CompiledExprDeleter>;

struct CompileResult {
    ExprPtr expr;  // null on error
    ExprError error;
};

// Compiles text against the fields visible through host.
CompileResult compileExpr(std::string_view text, ExprHost& host);

// The source text, the result type of a compiled expression.
const std::string& exprSource(const CompiledExpr& e);
ValueType exprType(const CompiledExpr& e);
// The longest text a C expression can give as far as the compiler can tell
// (field widths, literal lengths, constant counts); and the decimals of an N
// expression: a field's declared decimals, the most decimals among the
// operands of a calculation.
int exprLength(const CompiledExpr& e);
int exprDecimals(const CompiledExpr& e);

// Evaluates against the current record(s) seen through host. A runtime error
// (division by zero) is returned in error while evaluation goes on with the
// substitute value (a quotient of 1E250). error is cleared first. A working
// pool overflow (354) stops the evaluation; the result is then the blank
// value of the expression's type ("", 0, the empty date, false).
Value evaluateExpr(const CompiledExpr& e, ExprHost& host, ExprError& error);
// The same into a caller's value, whose text buffer is reused: building keys
// for many records this way allocates nothing per record.
void evaluateExprInto(const CompiledExpr& e, ExprHost& host, Value& out, ExprError& error);
// Filters and while conditions: the logical result, without building a
// Value (false for an expression that is not logical).
bool evaluateCondition(const CompiledExpr& e, ExprHost& host, ExprError& error);

// Validate(text, forKey): 0 when acceptable, else 359..362 or the compile code.
int validateExpr(std::string_view text, bool forKey, ExprHost& host);

}  // namespace engine
