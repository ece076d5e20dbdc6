// Table engine throughput: append, sequential scan with scatter, pack.
// Each benchmark has references in the same run: the same file work with
// plain system calls, the physical limit (the whole file in memory, the
// same field decoded) and SQLite doing the same work through its C API.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "engine/engine.h"
#include "sqlite_db.h"

namespace {

constexpr uint32_t kRecords = 100000;
constexpr uint32_t kBigRecords = 1000000;
const std::string kDir = "/tmp/raktar-bench-table-" + std::to_string(::getpid());
const std::vector<engine::FieldSpec> kFields = {
    {"KOD", 'C', 11, 0}, {"NEV", 'C', 50, 0}, {"AR", 'N', 12, 2}, {"DB", 'N', 12, 2}, {"DAT", 'D', 8, 0}};
constexpr uint16_t kRecordLength = 94;  // 1 + 11 + 50 + 12 + 12 + 8
constexpr off_t kHeaderLength = 32 * 5 + 33;
constexpr size_t kArOffset = 1 + 11 + 50;

std::string file(const char* name) { return kDir + "/" + name; }

// Sum of AR (i * 1.25) over records 1..count, as the scans must find it.
double expectedSum(uint32_t count) {
    double sum = 0;
    for (uint32_t i = 1; i <= count; ++i) sum += i * 1.25;
    return sum;
}

void fillValues(engine::Engine& e, uint32_t i) {
    engine::FieldValues v = e.values();
    char kod[16];
    std::snprintf(kod, sizeof kod, "%03u%08u", i % 1000, i);
    v.setText(1, kod);
    v.setText(2, "Cikk megnevezése " + std::to_string(i));
    v.setNumber(3, i * 1.25);
    v.setNumber(4, i % 100);
    v.setText(5, "2024.03.15");
}

// Creates the table with count records (every other one deleted when asked).
void buildTable(engine::Engine& e, const std::string& path, bool deleteEveryOther, uint32_t count = kRecords) {
    e.CreateDbf(path, kFields);
    e.Select(1);
    e.USE(path + " EXCLUSIVE");
    for (uint32_t i = 1; i <= count; ++i) {
        fillValues(e, i);
        e.values().setDeleted(deleteEveryOther && i % 2 == 0);
        e.Append();
    }
    e.USE("");
}

void BM_Append(benchmark::State& state) {
    engine::Engine e;
    std::system(("mkdir -p " + kDir).c_str());
    for (auto _ : state) {
        buildTable(e, file("append.dbf"), false);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Reference: the same bytes written with one pwrite per record.
void BM_AppendReference(benchmark::State& state) {
    std::vector<char> rec(kRecordLength, ' ');
    for (auto _ : state) {
        int fd = ::open(file("append-ref.dbf").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        for (uint32_t i = 0; i < kRecords; ++i) {
            std::snprintf(rec.data() + 1, 12, "%03u%08u", i % 1000, i);
            benchmark::DoNotOptimize(::pwrite(fd, rec.data(), rec.size(), kHeaderLength + static_cast<off_t>(i) * kRecordLength));
        }
        ::close(fd);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The scan tables are built once and kept for every scan benchmark.
const std::string& scanTable(uint32_t count) {
    static std::string paths[2];
    std::string& p = paths[count == kRecords ? 0 : 1];
    if (p.empty()) {
        engine::Engine e;
        p = file(count == kRecords ? "scan.dbf" : "scan1m.dbf");
        buildTable(e, p, false, count);
    }
    return p;
}

// The engine's cursor: GoTop, SKIP through every record, each one scattered,
// summing the AR field; the table opened EXCLUSIVE or shared (no lock held).
void scanEngine(benchmark::State& state, uint32_t count, bool exclusive = true) {
    engine::Engine e;
    const std::string& path = scanTable(count);
    e.Select(1);
    e.USE(path + (exclusive ? " EXCLUSIVE" : ""));
    double sum = 0;
    for (e.GoTop(); !e.dEOF(); e.SKIP(1)) sum += e.values().number(3);  // warm-up
    for (auto _ : state) {
        sum = 0;
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) sum += e.values().number(3);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != expectedSum(count)) state.SkipWithError("wrong sum");
    state.SetItemsProcessed(state.iterations() * count);
}

double parseField(const char* p, size_t n) {
    while (n > 0 && *p == ' ') ++p, --n;
    double v = 0;
    std::from_chars(p, p + n, v);
    return v;
}

// Physical limit: the whole file read into memory in one go, the AR field
// of every record decoded.
void scanWholeFile(benchmark::State& state, uint32_t count) {
    const std::string& path = scanTable(count);
    std::vector<char> bytes;
    double sum = 0;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        off_t size = ::lseek(fd, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(size));
        if (::pread(fd, bytes.data(), bytes.size(), 0) != size) state.SkipWithError("short read");
        ::close(fd);
        sum = 0;
        for (uint32_t i = 0; i < count; ++i) sum += parseField(bytes.data() + kHeaderLength + size_t(i) * kRecordLength + kArOffset, 12);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != expectedSum(count)) state.SkipWithError("wrong sum");
    state.SetItemsProcessed(state.iterations() * count);
}

// SQLite holding the same rows (one table, no index), built once.
const std::string& sqliteTable(uint32_t count) {
    static std::string paths[2];
    std::string& p = paths[count == kRecords ? 0 : 1];
    if (p.empty()) {
        p = file(count == kRecords ? "scan.sqlite" : "scan1m.sqlite");
        bench::SqliteDb db(p);
        db.exec("CREATE TABLE item(kod TEXT, nev TEXT, ar REAL, db REAL, dat TEXT)");
        db.exec("BEGIN");
        bench::SqliteStatement insert(db.handle(), "INSERT INTO item VALUES (?,?,?,?,?)");
        for (uint32_t i = 1; i <= count; ++i) {
            char kod[16];
            std::snprintf(kod, sizeof kod, "%03u%08u", i % 1000, i);
            insert.bindText(1, kod);
            insert.bindText(2, "Cikk megnevezése " + std::to_string(i));
            insert.bindDouble(3, i * 1.25);
            insert.bindDouble(4, i % 100);
            insert.bindText(5, "20240315");
            insert.step();
            insert.reset();
        }
        db.exec("COMMIT");
    }
    return p;
}

// SQLite's scan summing the same column: a prepared SELECT stepped row by
// row, the value taken with sqlite3_column_double, on a warm connection.
void scanSqlite(benchmark::State& state, uint32_t count) {
    bench::SqliteDb db(sqliteTable(count));
    bench::SqliteStatement select(db.handle(), "SELECT ar FROM item");
    double sum = 0;
    while (select.step()) sum += select.columnDouble(0);  // warm-up: the pages in SQLite's cache
    select.reset();
    for (auto _ : state) {
        sum = 0;
        while (select.step()) sum += select.columnDouble(0);
        select.reset();
        benchmark::DoNotOptimize(sum);
    }
    if (sum != expectedSum(count)) state.SkipWithError("wrong sum");
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ScanScatter(benchmark::State& state) { scanEngine(state, kRecords); }
void BM_ScanScatterShared(benchmark::State& state) { scanEngine(state, kRecords, false); }
void BM_ScanSqlite(benchmark::State& state) { scanSqlite(state, kRecords); }
void BM_ScanWholeFile(benchmark::State& state) { scanWholeFile(state, kRecords); }
void BM_ScanScatter1M(benchmark::State& state) { scanEngine(state, kBigRecords); }
void BM_ScanScatterShared1M(benchmark::State& state) { scanEngine(state, kBigRecords, false); }
void BM_ScanSqlite1M(benchmark::State& state) { scanSqlite(state, kBigRecords); }
void BM_ScanWholeFile1M(benchmark::State& state) { scanWholeFile(state, kBigRecords); }

// Reference: read() of the same file, record by record, summing one field.
void BM_ScanReference(benchmark::State& state) {
    const std::string& path = scanTable(kRecords);
    std::vector<char> rec(kRecordLength);
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        double sum = 0;
        for (uint32_t i = 0; i < kRecords; ++i) {
            if (::pread(fd, rec.data(), rec.size(), kHeaderLength + static_cast<off_t>(i) * kRecordLength) <= 0) break;
            sum += std::strtod(std::string(rec.data() + kArOffset, 12).c_str(), nullptr);
        }
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_PackHalfDeleted(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) {
        state.PauseTiming();
        buildTable(e, file("pack.dbf"), true);
        e.Select(1);
        e.USE(file("pack.dbf") + " EXCLUSIVE");
        state.ResumeTiming();
        e.Pack();
        state.PauseTiming();
        e.USE("");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Reference: copying the active half of the same file into a new one, in
// large reads and writes.
void BM_PackReference(benchmark::State& state) {
    engine::Engine e;
    buildTable(e, file("pack-ref.dbf"), true);
    for (auto _ : state) {
        int in = ::open(file("pack-ref.dbf").c_str(), O_RDONLY);
        int out = ::open(file("pack-ref.out").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        std::vector<char> buf(1 << 20), kept;
        off_t pos = kHeaderLength;
        for (ssize_t n; (n = ::pread(in, buf.data(), buf.size() / kRecordLength * kRecordLength, pos)) > 0; pos += n) {
            kept.clear();
            for (ssize_t r = 0; r + kRecordLength <= n; r += kRecordLength)
                if (buf[static_cast<size_t>(r)] != '*') kept.insert(kept.end(), buf.begin() + r, buf.begin() + r + kRecordLength);
            benchmark::DoNotOptimize(::write(out, kept.data(), kept.size()));
        }
        ::close(in);
        ::close(out);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_Append)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AppendReference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanScatter)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanScatterShared)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanSqlite)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanScatter1M)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanScatterShared1M)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanSqlite1M)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ScanWholeFile1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackHalfDeleted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PackReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    std::system(("mkdir -p " + kDir).c_str());
    // Every scanned table, ours and SQLite's, is written and on disk before
    // anything is timed: otherwise the first scan shares the machine with
    // the kernel writing back the megabytes just built.
    for (uint32_t n : {kRecords, kBigRecords}) {
        scanTable(n);
        sqliteTable(n);
    }
    ::sync();
    int rc = bench::runWithRatios(
        argc, argv,
        {{"scan 100 000, one N field summed, vs SQLite", "BM_ScanScatter", "BM_ScanSqlite", 1.0},
         {"scan 1 000 000, one N field summed, vs SQLite", "BM_ScanScatter1M", "BM_ScanSqlite1M", 1.0},
         {"shared scan 100 000 vs SQLite", "BM_ScanScatterShared", "BM_ScanSqlite", 1.0},
         {"shared scan 1 000 000 vs SQLite", "BM_ScanScatterShared1M", "BM_ScanSqlite1M", 1.0},
         {"scan 100 000 vs whole file in memory (physical limit)", "BM_ScanScatter", "BM_ScanWholeFile", 0},
         {"scan 1 000 000 vs whole file in memory (physical limit)", "BM_ScanScatter1M", "BM_ScanWholeFile1M", 0},
         {"scan 100 000 vs one pread per record", "BM_ScanScatter", "BM_ScanReference", 0},
         {"append 100 000 vs one pwrite per record", "BM_Append", "BM_AppendReference", 0},
         {"pack 100 000 vs copying in large blocks", "BM_PackHalfDeleted", "BM_PackReference", 0}});
    std::system(("rm -rf " + kDir).c_str());
    return rc;
}
