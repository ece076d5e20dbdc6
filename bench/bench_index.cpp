// Index throughput: building a tag of 1 000 000 C(11) keys (reference:
// std::sort of the same keys in memory), Find on that tag (warm cache), and
// appending 100 000 records to a table with 3 tags (reference: the same
// appends without tags).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/latin2.h"
#include "engine/mdx_index.h"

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
    for (auto _ : state) found += e.FindExact(probes[i++ % probes.size()]);
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a key was not found");
    e.USE("");
}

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
            v.setText(4, "2024.0" + std::to_string(1 + i % 9) + ".1" + std::to_string(i % 10));
            e.Append();
        }
        state.PauseTiming();
        e.USE("");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

void BM_Append100kThreeTags(benchmark::State& state) { appendRecords(true, state); }
void BM_Append100kNoTags(benchmark::State& state) { appendRecords(false, state); }

BENCHMARK(BM_BuildTag1M)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortReference1M)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Find1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append100kThreeTags)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Append100kNoTags)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    std::system(("mkdir -p " + kDir).c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf " + kDir).c_str());
    return 0;
}
