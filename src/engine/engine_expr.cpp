// The expression language bound to the engine's workareas.
#include "engine/engine.h"
#include "engine/latin2.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

const std::string& blanks() {
    // Fields with no data are served as prefixes of this shared 256-space string.
    // string_view::substr clamps the length, so longer fields get at most 256 blanks.
    static const std::string s(256, ' ');
    return s;
}

class EngineExprHost final : public ExprHost {
public:
    explicit EngineExprHost(Engine& e) : e_(e) {}

    bool findField(std::string_view alias, std::string_view name, ExprField& out) override {
        int areaNo = e_.currentArea();
        if (!alias.empty()) {
            // An alias that resolves to area 0 fails the lookup.
            areaNo = e_.areaOfAlias(std::string(alias), 10);
            if (areaNo == 0) return false;
        }
        Workarea& wa = e_.area(areaNo);
        if (!wa.inUse()) return false;
        std::string want = UpperStr(name);
        for (size_t i = 0; i < wa.fields.size(); ++i) {
            if (wa.fields[i].name != want) continue;
            // Unaliased fields store area 0, so they read whichever area is current at evaluation
            // time. Aliased fields stay bound to their area number.
            out.area = alias.empty() ? 0 : areaNo;
            out.field = static_cast<int>(i + 1);
            out.type = wa.fields[i].type;
            out.length = wa.fields[i].length;
            out.decimals = wa.fields[i].decimals;
            return true;
        }
        return false;
    }

    std::string_view rawField(const ExprField& f) override {
        Workarea& wa = areaOf(f);
        if (!wa.inUse() || f.field < 1 || f.field > static_cast<int>(wa.fields.size()))
            return std::string_view(blanks()).substr(0, static_cast<size_t>(f.length));
        const FieldDef& def = wa.fields[static_cast<size_t>(f.field - 1)];
        // With no records the field reads as blanks, whatever the buffer holds.
        if (wa.recCount == 0) return std::string_view(blanks()).substr(0, def.length);
        return {reinterpret_cast<const char*>(wa.raw.data() + def.offset), def.length};
    }

    std::string memoText(const ExprField& f) override {
        Workarea& wa = areaOf(f);
        if (!wa.memo.open()) return "";
        std::string text;
        // The block reference is parsed from the field's raw bytes. A missing memo file or a
        // failed read gives an empty string.
        if (!readMemoText(wa.memo, parseStoredBlock(rawField(f)), text)) return "";
        return text;
    }

    bool deleted() override {
        Workarea& wa = e_.cur();
        // Only the current area is examined, and an empty buffer reads as not deleted.
        return wa.inUse() && !wa.raw.empty() && wa.raw[0] == '*';
    }
    double recNo() override { return e_.cur().recNo; }
    DateFormat dateFormat() override { return e_.settings.dateFormat; }
    double today() override {
        CivilDate d = e_.today();
        return dayNumber(d.year, d.month, d.day);
    }

private:
    Workarea& areaOf(const ExprField& f) { return f.area == 0 ? e_.cur() : e_.area(f.area); }
    Engine& e_;
};

}  // namespace

ExprHost& Engine::exprHost() {
    // The host is created on first use and reused afterwards.
    if (!exprHost_) exprHost_ = std::make_unique<EngineExprHost>(*this);
    return *exprHost_;
}

ExprPtr Engine::AssignExpr(const std::string& text) {
    // Only a pending error code between 350 and 363 is cleared before compiling; any other pending
    // code stays.
    if (errorCode_ >= 350 && errorCode_ <= 363) clearError();
    CompileResult r = compileExpr(text, exprHost());
    if (!r.expr) {
        fail(r.error.code, r.error.detail);
        return nullptr;
    }
    return std::move(r.expr);
}

Value Engine::Evaluate(const CompiledExpr& e) {
    ExprError error;
    Value v = evaluateExpr(e, exprHost(), error);
    if (error.code != 0) fail(error.code, error.detail);
    return v;
}

int Engine::Validate(const std::string& text, bool forKey) {
    int code;
    {
        // Reporting is off only inside this scope. Any error the check set is then cleared, so
        // only the returned code reports the outcome.
        ReportingOff quiet(*this);
        code = validateExpr(text, forKey, exprHost());
    }
    clearError();
    return code;
}

}  // namespace engine
