// Index throughput: building a tag of 1 000 000 C(11) keys (reference:
// std::sort of the same keys in memory), FindExact on that tag (warm cache;
// reference: SQLite's indexed point lookup on the same rows), and appending
// 100 000 records to a table with 3 tags (references: SQLite inserting the
// same rows with the same three indexes in one transaction, and the same
// appends without tags).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "engine/engine.h"
#include "engine/latin2.h"
#include "engine/mdx_index.h"
#include "sqlite_db.h"

namespace {

const std::string kDir = "/tmp/raktar-bench-index-" + std::to_string(::getpid());
constexpr uint32_t kBigTable = 1000000;
constexpr uint32_t kAppends = 100000;

std::string kodOf(uint32_t i) {
    // A scrambled order so that the keys do not arrive sorted.
    uint32_t x = (i * 2654435761u) % kBigTable;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03u%08u", x % 997, x);
    return buf;
}

void makeBigTable(engine::Engine& e) {
    std::string file = kDir + "/big.dbf";
    if (engine::FileExist(file)) return;
    e.CreateDbf(file, {{"KOD", 'C', 11, 0}, {"NEV", 'C', 30, 0}});
    e.Select(1);
    e.USE(file + " EXCLUSIVE");
    for (uint32_t i = 0; i < kBigTable; ++i) {
        e.values().setText(1, kodOf(i));
        e.values().setText(2, "cikk");
        e.Append();
    }
    e.USE("");
}

void BM_BuildTag1M(benchmark::State& state) {
    engine::Engine e;
    makeBigTable(e);
    e.Select(1);
    e.USE(kDir + "/big.dbf EXCLUSIVE");
    for (auto _ : state) e.MakeIndex({{"KOD", "kod", "", false, false}});
    e.USE("");
    state.SetItemsProcessed(state.iterations() * kBigTable);
}

void BM_SortReference1M(benchmark::State& state) {
    std::vector<std::string> keys(kBigTable);
    for (uint32_t i = 0; i < kBigTable; ++i) keys[i] = kodOf(i);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = keys;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kBigTable);
}

void BM_Find1M(benchmark::State& state) {
    engine::Engine e;
    makeBigTable(e);
    e.Select(1);
    e.USE(kDir + "/big.dbf EXCLUSIVE");
    if (!engine::FileExist(kDir + "/big.mdx")) e.MakeIndex({{"KOD", "kod", "", false, false}});
    e.SetIndexTo();
    std::mt19937 rng(5);
    std::vector<std::string> probes(4096);
    for (auto& p : probes) p = kodOf(rng() % kBigTable);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += e.FindExact(probes[i++ % probes.size()]);
        benchmark::DoNotOptimize(e.values().data()[1]);
    }
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a key was not found");
    e.USE("");
}

// The same rows in SQLite with an index on kod, built once.
std::string sqliteBigTable() {
    std::string path = kDir + "/big.sqlite";
    if (engine::FileExist(path)) return path;
    bench::SqliteDb db(path);
    db.exec("CREATE TABLE big(kod TEXT, nev TEXT)");
    db.exec("BEGIN");
    {
        bench::SqliteStatement insert(db.handle(), "INSERT INTO big VALUES (?, 'cikk')");
        for (uint32_t i = 0; i < kBigTable; ++i) {
            insert.bindText(1, kodOf(i));
            insert.step();
            insert.reset();
        }
    }
    db.exec("COMMIT");
    db.exec("CREATE INDEX big_kod ON big(kod)");
    return path;
}

// SQLite's indexed point lookup: a prepared SELECT of the whole row by kod,
// stepped once, on a warm connection (the same probes as BM_Find1M).
void BM_SqliteLookup1M(benchmark::State& state) {
    bench::SqliteDb db(sqliteBigTable());
    bench::SqliteStatement select(db.handle(), "SELECT rowid, kod, nev FROM big WHERE kod = ?");
    std::mt19937 rng(5);
    std::vector<std::string> probes(4096);
    for (auto& p : probes) p = kodOf(rng() % kBigTable);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        select.bindText(1, probes[i++ % probes.size()]);
        if (select.step()) {
            ++found;
            benchmark::DoNotOptimize(select.columnText(2));
        }
        select.reset();
    }
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a key was not found");
}

std::string dateOf(uint32_t i) { return "2024.0" + std::to_string(1 + i % 9) + ".1" + std::to_string(i % 10); }

// Appends kAppends records to a new table, closing it in the timed part
// (whatever the engine keeps back is written by then).
void appendRecords(bool withTags, benchmark::State& state) {
    engine::Engine e;
    std::string file = kDir + (withTags ? "/tags.dbf" : "/plain.dbf");
    for (auto _ : state) {
        state.PauseTiming();
        e.CreateDbf(file, {{"KOD", 'C', 11, 0}, {"NEV", 'C', 50, 0}, {"AR", 'N', 12, 2}, {"DAT", 'D', 8, 0}});
        e.Select(1);
        e.USE(file + " EXCLUSIVE");
        if (withTags) {
            e.MakeIndex({{"KOD", "kod", "", false, false},
                          {"NEV", "upper(nev)", "", false, false},
                          {"DAT", "dtos(dat)", "", false, false}});
            e.SetIndexTo();
        }
        state.ResumeTiming();
        for (uint32_t i = 0; i < kAppends; ++i) {
            engine::FieldValues v = e.values();
            v.setText(1, kodOf(i));
            v.setText(2, "Cikk " + kodOf(i * 7));
            v.setNumber(3, i * 0.5);
            v.setText(4, dateOf(i));
            e.Append();
        }
        e.USE("");
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

void BM_Append100kThreeTags(benchmark::State& state) { appendRecords(true, state); }
void BM_Append100kNoTags(benchmark::State& state) { appendRecords(false, state); }

// SQLite inserting the same rows into a new database with the same three
// indexes (kod, upper(nev), dat), prepared statement, one transaction,
// committed and closed in the timed part.
void BM_SqliteInsert100kThreeIndexes(benchmark::State& state) {
    const std::string path = kDir + "/insert.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(path.c_str());
        auto db = std::make_unique<bench::SqliteDb>(path);
        db->exec("CREATE TABLE item(kod TEXT, nev TEXT, ar REAL, dat TEXT)");
        db->exec("CREATE INDEX item_kod ON item(kod)");
        db->exec("CREATE INDEX item_nev ON item(upper(nev))");
        db->exec("CREATE INDEX item_dat ON item(dat)");
        state.ResumeTiming();
        db->exec("BEGIN");
        {
            bench::SqliteStatement insert(db->handle(), "INSERT INTO item VALUES (?,?,?,?)");
            for (uint32_t i = 0; i < kAppends; ++i) {
                std::string d = dateOf(i);
                insert.bindText(1, kodOf(i));
                insert.bindText(2, "Cikk " + kodOf(i * 7));
                insert.bindDouble(3, i * 0.5);
                insert.bindText(4, d.substr(0, 4) + d.substr(5, 2) + d.substr(8, 2));
                insert.step();
                insert.reset();
            }
        }
        db->exec("COMMIT");
        db.reset();
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

BENCHMARK(BM_BuildTag1M)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SortReference1M)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Find1M)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SqliteLookup1M)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Append100kThreeTags)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SqliteInsert100kThreeIndexes)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Append100kNoTags)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    std::system(("mkdir -p " + kDir).c_str());
    int rc = bench::runWithRatios(
        argc, argv,
        {{"append 100 000 with 3 tags vs SQLite with 3 indexes", "BM_Append100kThreeTags",
          "BM_SqliteInsert100kThreeIndexes", 1.0},
         {"FindExact on 1 000 000 keys, warm, vs SQLite lookup", "BM_Find1M", "BM_SqliteLookup1M", 1.0},
         {"build a 1 000 000-key tag vs std::sort of the keys", "BM_BuildTag1M", "BM_SortReference1M", 2.0},
         {"append 100 000 with 3 tags vs without tags", "BM_Append100kThreeTags", "BM_Append100kNoTags", 0}});
    std::system(("rm -rf " + kDir).c_str());
    return rc;
}
