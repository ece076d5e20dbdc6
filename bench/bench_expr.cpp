// Filter evaluation speed: compiled expressions against the same test
// written by hand in C++, over 100 000 in-memory raw records of a table with
// nev1 C(40), kod C(10), datum D, afaalap5 N(14,2).
//
// Each expression benchmark has a reference twin (BM_Ref_...) in the same
// run; both count the matching records so the work cannot be optimised away.
// Compare items_per_second of a pair for the ratio.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "engine/expr.h"
#include "engine/latin2.h"

namespace {

using namespace engine;

// Builds one in-memory table of fixed-width records once, then times the same filters two ways:
// compiled by compileExpr against BenchHost and evaluated record by record, or tested by a lambda
// on the raw bytes. BenchHost maps the four field names to byte offsets when an expression
// compiles, then serves each field straight from the shared table bytes for the record held in
// current. runFilter advances current through every record, and runReference walks the same
// records through Table::record. Each benchmark stores its match count in a counter, so the two
// members of a pair can also be checked for agreement.
constexpr int kRecords = 100000;
// These offsets follow the snprintf layout below: a 40-byte name, a 10-byte kod, an 8-byte date
// and a 14-byte amount, 72 bytes in all.
constexpr int kNev = 0, kKod = 40, kDatum = 50, kAfa = 58, kRecordLength = 72;

struct Table {
    std::string bytes;  // kRecords raw records of kRecordLength bytes

    Table() {
        static const char* const names[] = {"Alfa Kft", "Beta Bt", "Gamma kft.", "Delta Zrt",
                                            "Epszilon KFT", "\xC1rv\xEDz Kft", "Kis J\xE1nos",
                                            "Nagy \xE9s T\xE1rsa Bt"};
        // The fixed seed makes every run build the same records, so match counts stay comparable
        // from run to run.
        std::mt19937 rng(12345);
        // The extra byte holds the NUL that snprintf writes; only kRecordLength bytes are
        // appended.
        char rec[kRecordLength + 1];
        bytes.reserve(size_t(kRecords) * kRecordLength);
        for (int i = 0; i < kRecords; ++i) {
            const char* name = names[rng() % 8];
            int year = 2002 + int(rng() % 4), month = 1 + int(rng() % 12), day = 1 + int(rng() % 28);
            double afa = rng() % 3 == 0 ? 0 : (rng() % 1000000) / 100.0;
            // kod is "2004-" followed by i % 50000 in five digits, so "2004-00012" occurs only for
            // i = 12 and i = 50012. %-40.40s pads or cuts the name to exactly 40 bytes.
            std::snprintf(rec, sizeof rec, "%-40.40s%04d-%05d%04d%02d%02d%14.2f", name,
                          2004, i % 50000, year, month, day, afa);
            // Spaces sort below every digit, so these records (i = 0, 97, 194 ...) fail the
            // byte-wise date test in the reference.
            if (i % 97 == 0) std::memset(rec + kDatum, ' ', 8);  // some empty dates
            bytes.append(rec, kRecordLength);
        }
    }
    // The view points into bytes and is valid only for i in [0, kRecords).
    std::string_view record(int i) const {
        return std::string_view(bytes).substr(size_t(i) * kRecordLength, kRecordLength);
    }
};

// This function-local static is built on the first call and shared by every benchmark and by
// BenchHost::base_.
const Table& table() {
    static const Table t;
    return t;
}

class BenchHost : public ExprHost {
public:
    int current = 0;

    // Only unaliased names resolve, and the comparison is exact, so a name must arrive in the
    // upper case listed. On a hit, the field's byte offset goes into offsets_ under its 1-based
    // number for rawField to read back. An expression must therefore be compiled against this same
    // host before it is evaluated.
    bool findField(std::string_view alias, std::string_view name, ExprField& out) override {
        struct F { const char* name; char type; int offset, length, decimals; };
        static const F fields[] = {{"NEV1", 'C', kNev, 40, 0}, {"KOD", 'C', kKod, 10, 0},
                                   {"DATUM", 'D', kDatum, 8, 0}, {"AFAALAP5", 'N', kAfa, 14, 2}};
        if (!alias.empty()) return false;
        for (int i = 0; i < 4; ++i)
            if (name == fields[i].name) {
                out = {0, i + 1, fields[i].type, fields[i].length, fields[i].decimals};
                offsets_[i] = fields[i].offset;
                return true;
            }
        return false;
    }
    // As an engine workarea would: the current record's bytes at the
    // field's offset, no checks on the hot path.
    std::string_view rawField(const ExprField& f) override {
        // Example: current 2 and DATUM (field 3, offset 50) give bytes 2*72+50 = 194 through 201.
        return {base_ + size_t(current) * kRecordLength + offsets_[f.field - 1], size_t(f.length)};
    }
    std::string memoText(const ExprField&) override { return ""; }
    bool deleted() override { return false; }
    // Record numbers are 1-based, while current is 0-based.
    double recNo() override { return current + 1; }
    DateFormat dateFormat() override { return {1, true}; }
    double today() override { return 2453080; }

private:
    // This pointer is taken at construction, which builds the table if no benchmark has done so
    // yet.
    const char* base_ = table().bytes.data();
    // The array is indexed by field number minus one, and an entry stays zero for any field the
    // expression never names.
    int offsets_[4] = {};
};

// Compilation happens once, outside the timed loop; a compile error skips the benchmark with the
// engine's message. Each iteration resets matches and sweeps every record by moving host.current,
// so the final counter holds one full pass's count, not a sum over iterations.
void runFilter(benchmark::State& state, const char* text) {
    BenchHost host;
    CompileResult c = compileExpr(text, host);
    if (!c.expr) {
        state.SkipWithError(c.error.detail.c_str());
        return;
    }
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        ExprError error;
        for (host.current = 0; host.current < kRecords; ++host.current)
            matches += evaluateCondition(*c.expr, host, error);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    // One item is one record evaluated, so items_per_second reads as records per second.
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// What a careful hand-written filter would do over the same raw records.
template <typename Test>
void runReference(benchmark::State& state, Test test) {
    const Table& t = table();
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int i = 0; i < kRecords; ++i) matches += test(t.record(i));
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Passes all 256 byte values through UpperStr once and keeps the result. The reference can then
// upper-case a byte by indexing with it instead of calling UpperStr on every record.
const char* upperTable() {
    static const std::string kUpper = [] {
        std::string all(256, '\0');
        for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
        return UpperStr(all);
    }();
    return kUpper.data();
}

void BM_Expr_AtUpper(benchmark::State& s) { runFilter(s, "At(\"KFT\",upper(nev1))#0"); }
void BM_Ref_AtUpper(benchmark::State& s) {
    const char* up = upperTable();
    runReference(s, [up](std::string_view rec) {
        char buf[40];
        // The unsigned cast keeps bytes above 127 from producing negative indexes.
        for (int i = 0; i < 40; ++i) buf[i] = up[static_cast<unsigned char>(rec[kNev + i])];
        return std::string_view(buf, 40).find("KFT") != std::string_view::npos;
    });
}

void BM_Expr_KodEquals(benchmark::State& s) { runFilter(s, "kod == \"2004-00012\""); }
void BM_Ref_KodEquals(benchmark::State& s) {
    runReference(s, [](std::string_view rec) { return rec.substr(kKod, 10) == "2004-00012"; });
}

void BM_Expr_DateAndAmount(benchmark::State& s) {
    runFilter(s, "dtos(datum) >= \"20040101\" .and. afaalap5 <> 0");
}
void BM_Ref_DateAndAmount(benchmark::State& s) {
    runReference(s, [](std::string_view rec) {
        // The date bytes are YYYYMMDD, so byte order matches date order.
        bool late = rec.substr(kDatum, 8) >= "20040101";
        std::string_view amount = rec.substr(kAfa, 14);
        // The amount is right-aligned behind leading spaces, and from_chars does not skip
        // whitespace, so parsing starts at the first non-space byte. An all-space field leaves
        // value at 0 and fails the test.
        size_t first = amount.find_first_not_of(' ');
        double value = 0;
        if (first != std::string_view::npos)
            std::from_chars(amount.data() + first, amount.data() + amount.size(), value);
        return late && value != 0;
    });
}

// The fixed cost of one evaluation, for reading the ratios above.
void BM_Expr_True(benchmark::State& s) { runFilter(s, ".T."); }

BENCHMARK(BM_Expr_AtUpper)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Ref_AtUpper)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Expr_KodEquals);
BENCHMARK(BM_Ref_KodEquals);
BENCHMARK(BM_Expr_DateAndAmount);
BENCHMARK(BM_Ref_DateAndAmount);
BENCHMARK(BM_Expr_True);

}  // namespace

// Runs the benchmarks through runWithRatios, which receives each expression/reference pair by name
// together with a label and a number.
int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"filter At(\"KFT\",upper(nev1))#0 vs hand-written C++", "BM_Expr_AtUpper",
                                  "BM_Ref_AtUpper", 2.0},
                                 {"filter kod == literal vs hand-written C++", "BM_Expr_KodEquals",
                                  "BM_Ref_KodEquals", 0},
                                 {"filter date and amount vs hand-written C++", "BM_Expr_DateAndAmount",
                                  "BM_Ref_DateAndAmount", 0}});
}
