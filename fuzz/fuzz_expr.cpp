// Fuzz target: compile and evaluate arbitrary expressions against a small
// in-memory table with C, N, D, L and M fields (and a second workarea for
// alias references).
//
// Input: byte 0 picks the date format (bits 0-3: code, bit 4: century) and
// the record (bits 5-6: filled, blank table, garbage bytes, odd values); the
// rest is the expression text.
//
// Checked beyond "no crash": a compiled expression evaluates to a value of
// its own type, twice alike (the working pool is reset between runs), with
// no error but 354 or 358; the safe literal of the text evaluates to the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/expr.h"
#include "engine/expr_program.h"
#include "engine/safe_literal.h"

namespace {

using namespace engine;

struct Field {
    const char* name;
    char type;
    int length;
    int decimals;
};

const Field kFields[] = {{"NEV", 'C', 20, 0},  {"KOD", 'C', 10, 0},  {"AR", 'N', 12, 2},
                         {"DB", 'N', 5, 0},    {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0},
                         {"MEGJ", 'M', 10, 0}, {"SZAM", 'F', 8, 3}};

// Field values of the records; each is cut or padded to its field's width.
const char* const kRecords[][8] = {
    {"Kov\xE1" "cs Kft", "2004-00012", "1234.50", "-3", "20040315", "T", "7", "-1.5E3"},
    {"", "", "", "", "", "", "", ""},
    {"\x01\xFF\"'()*+,-./0123", "456789:;<=", ">?@ABCDEFGHI", "JK\\]^", "_`abcdef", "g", "hijklmnopq",
     "rstuvwxy"},
    {"x'\"", "'\"", "-.", "99999", "99991231", "y", "9999999999", "********"},
};

class FuzzHost : public ExprHost {
public:
    DateFormat format;
    bool emptyTable = false;

    explicit FuzzHost(int record) {
        for (int i = 0; i < 8; ++i) {
            offsets_[i] = static_cast<int>(raw_.size());
            std::string v = std::string(kRecords[record][i]).substr(0, kFields[i].length);
            v.resize(kFields[i].length, ' ');
            raw_ += v;
        }
        emptyTable = record == 1;
    }

    bool findField(std::string_view alias, std::string_view name, ExprField& out) override {
        bool other = !alias.empty();
        if (other && alias != "P" && alias != "ARU") return false;
        for (int i = 0; i < 8; ++i) {
            const Field& f = kFields[i];
            if (name != f.name || (alias == "P" && i != 1)) continue;
            out = {other ? (alias == "P" ? 2 : 1) : 0, i + 1, f.type, f.length, f.decimals};
            return true;
        }
        return false;
    }
    std::string_view rawField(const ExprField& f) override {
        return std::string_view(raw_).substr(offsets_[f.field - 1], f.length);
    }
    std::string memoText(const ExprField&) override { return emptyTable ? "" : "memo text"; }
    bool deleted() override { return !emptyTable; }
    double recNo() override { return 1; }
    DateFormat dateFormat() override { return format; }
    double today() override { return 2453080; }

private:
    std::string raw_;
    int offsets_[8] = {};
};

void check(bool ok) {
    if (!ok) std::abort();
}

bool sameValue(const Value& a, const Value& b) {
    if (a.type != b.type || a.text != b.text || a.logical != b.logical) return false;
    return a.number == b.number || (a.number != a.number && b.number != b.number);
}

void evaluateTwice(const CompiledExpr& e, FuzzHost& host) {
    ExprError e1, e2;
    Value v1 = evaluateExpr(e, host, e1);
    Value v2 = evaluateExpr(e, host, e2);
    check(v1.type == exprType(e));
    check(e1.code == 0 || e1.code == 354 || e1.code == 358);
    check(e1.code == e2.code && sameValue(v1, v2));
}

void literalRoundTrip(std::string_view text, FuzzHost& host) {
    std::string lit = exprLiteral(text);
    CompileResult r = compileExpr(lit, host);
    if (lit.size() > 256) return check(!r.expr);
    check(r.expr != nullptr);
    ExprError e;
    Value v = evaluateExpr(*r.expr, host, e);
    check(e.code == 0 && v.type == ValueType::C && v.text == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzHost host((data[0] >> 5) & 3);
    host.format = {data[0] & 0x0F, (data[0] & 0x10) != 0};
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CompileResult r = compileExpr(text, host);
    if (r.expr) {
        evaluateTwice(*r.expr, host);
        (void)engine::expr::disassemble(r.expr->program);
    } else {
        check(r.error.code == 351 || r.error.code == 356);
    }
    (void)validateExpr(text, true, host);
    literalRoundTrip(text, host);
    return 0;
}
