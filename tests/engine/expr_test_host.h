// A fake ExprHost over in-memory raw records, and helpers for the
// expression tests.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "engine/date_text.h"
#include "engine/expr.h"
#include "engine/expr_program.h"

namespace engine::testing {

struct FakeField {
    std::string name;
    char type;
    int length;
    int decimals = 0;
};

// A table: its fields and raw records (the field bytes one after the other).
struct FakeTable {
    std::string alias;
    std::vector<FakeField> fields;
    std::vector<std::string> records;
    std::vector<bool> deleted;
    size_t current = 0;

    // Adds a record from one value per field: C padded on the right, N, F
    // and M right-aligned, D given as YYYYMMDD or "", L as one letter.
    FakeTable& add(const std::vector<std::string>& values, bool isDeleted = false) {
        std::string raw;
        for (size_t i = 0; i < fields.size(); ++i) {
            const FakeField& f = fields[i];
            std::string v = i < values.size() ? values[i] : "";
            v = v.substr(0, f.length);
            std::string pad(f.length - v.size(), ' ');
            raw += (f.type == 'N' || f.type == 'F' || f.type == 'M') ? pad + v : v + pad;
        }
        records.push_back(raw);
        deleted.push_back(isDeleted);
        return *this;
    }
};

class FakeHost : public ExprHost {
public:
    std::vector<FakeTable> tables;  // workarea n is tables[n - 1]
    size_t currentArea = 1;
    std::map<std::string, std::string> memos;  // by memo block number
    DateFormat format{1, true};
    double todayNumber = dayNumber(2004, 3, 15);

    FakeTable& open(std::string alias, std::vector<FakeField> fields) {
        tables.push_back({std::move(alias), std::move(fields), {}, {}, 0});
        currentArea = tables.size();
        return tables.back();
    }
    FakeTable& table(size_t area = 0) { return tables[(area == 0 ? currentArea : area) - 1]; }

    bool findField(std::string_view alias, std::string_view name, ExprField& out) override {
        size_t area = currentArea;
        if (!alias.empty()) {
            area = 0;
            for (size_t i = 0; i < tables.size(); ++i)
                if (same(tables[i].alias.substr(0, 10), alias.substr(0, 10))) area = i + 1;
            if (area == 0) return false;
        }
        const FakeTable& t = tables[area - 1];
        for (size_t i = 0; i < t.fields.size(); ++i)
            if (same(t.fields[i].name, name)) {
                const FakeField& f = t.fields[i];
                out = {alias.empty() ? 0 : static_cast<int>(area), static_cast<int>(i + 1), f.type,
                       f.length, f.decimals};
                return true;
            }
        return false;
    }

    std::string_view rawField(const ExprField& f) override {
        const FakeTable& t = tables[(f.area == 0 ? currentArea : f.area) - 1];
        if (t.records.empty()) return blanks_.assign(f.length, ' ');
        size_t offset = 0;
        for (int i = 0; i < f.field - 1; ++i) offset += t.fields[i].length;
        return std::string_view(t.records[t.current]).substr(offset, f.length);
    }

    std::string memoText(const ExprField& f) override {
        std::string_view raw = rawField(f);
        size_t first = raw.find_first_not_of(' ');
        auto it = memos.find(std::string(first == raw.npos ? "" : raw.substr(first)));
        return it == memos.end() ? "" : it->second;
    }

    bool deleted() override {
        const FakeTable& t = table();
        return !t.records.empty() && t.deleted[t.current];
    }
    double recNo() override { return table().records.empty() ? 1 : table().current + 1.0; }
    DateFormat dateFormat() override { return format; }
    double today() override { return todayNumber; }

private:
    static bool same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    std::string blanks_;
};

// A value written compactly: C and M in double quotes, N as the shortest
// number, D as "D:YYYYMMDD" (spaces when empty), L as .T. / .F.
inline std::string show(const Value& v) {
    switch (v.type) {
        case ValueType::C: case ValueType::M: return "\"" + v.text + "\"";
        case ValueType::L: return v.logical ? ".T." : ".F.";
        case ValueType::D: return "D:" + storedFromDayNumber(v.number);
        case ValueType::N: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, v.number);
            return std::string(buf, r.ptr);
        }
    }
    return "?";
}

// Compiles and evaluates text; a compile or run error comes back as its
// code and detail, e.g. "351: Error in expression : ...".
inline std::string run(ExprHost& host, std::string_view text) {
    CompileResult c = compileExpr(text, host);
    if (!c.expr) return std::to_string(c.error.code) + ": " + c.error.detail;
    ExprError error;
    Value v = evaluateExpr(*c.expr, host, error);
    if (error.code != 0) return show(v) + " (" + std::to_string(error.code) + ": " + error.detail + ")";
    return show(v);
}

// The postfix program of text, or its compile error.
inline std::string postfix(ExprHost& host, std::string_view text) {
    CompileResult c = compileExpr(text, host);
    if (!c.expr) return c.error.detail;
    return expr::disassemble(c.expr->program);
}

// A host with one table "ARU" of the usual kinds of fields and one record:
//   NEV C(10) "Kovács Kft", KOD C(10) "2004-00012", AR N(10,2) 12.5,
//   DB N(5) -3, DATUM D 2004-03-15 (a Monday), AKTIV L T, MEGJ M -> "memo text"
inline FakeHost sampleHost() {
    FakeHost h;
    h.open("ARU", {{"NEV", 'C', 10}, {"KOD", 'C', 10}, {"AR", 'N', 10, 2}, {"DB", 'N', 5},
                   {"DATUM", 'D', 8}, {"AKTIV", 'L', 1}, {"MEGJ", 'M', 10}})
        .add({"Kov\xE1" "cs Kft", "2004-00012", "12.50", "-3", "20040315", "T", "7"});
    h.memos["7"] = "memo text";
    return h;
}

}  // namespace engine::testing
