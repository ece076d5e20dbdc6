// Table engine throughput: append, sequential scan with scatter, pack.
// Each benchmark has a reference in the same run doing the same file work
// with plain system calls, so the ratio is what to read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

constexpr uint32_t kRecords = 100000;
const std::string kDir = "/tmp/raktar-bench-table-" + std::to_string(::getpid());
const std::vector<engine::FieldSpec> kFields = {
    {"KOD", 'C', 11, 0}, {"NEV", 'C', 50, 0}, {"AR", 'N', 12, 2}, {"DB", 'N', 12, 2}, {"DAT", 'D', 8, 0}};
constexpr uint16_t kRecordLength = 94;  // 1 + 11 + 50 + 12 + 12 + 8

std::string file(const char* name) { return kDir + "/" + name; }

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

// Creates the table with kRecords records (every other one deleted when asked).
void buildTable(engine::Engine& e, const std::string& path, bool deleteEveryOther) {
    e.CreateDbf(path, kFields);
    e.Select(1);
    e.USE(path + " EXCLUSIVE");
    for (uint32_t i = 1; i <= kRecords; ++i) {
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
            benchmark::DoNotOptimize(::pwrite(fd, rec.data(), rec.size(), 161 + static_cast<off_t>(i) * kRecordLength));
        }
        ::close(fd);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ScanScatter(benchmark::State& state) {
    engine::Engine e;
    buildTable(e, file("scan.dbf"), false);
    e.Select(1);
    e.USE(file("scan.dbf") + " EXCLUSIVE");
    for (auto _ : state) {
        double sum = 0;
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) sum += e.values().number(3);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Reference: read() of the same file, record by record, summing one field.
void BM_ScanReference(benchmark::State& state) {
    std::vector<char> rec(kRecordLength);
    for (auto _ : state) {
        int fd = ::open(file("scan.dbf").c_str(), O_RDONLY);
        double sum = 0;
        for (uint32_t i = 0; i < kRecords; ++i) {
            if (::pread(fd, rec.data(), rec.size(), 161 + static_cast<off_t>(i) * kRecordLength) <= 0) break;
            sum += std::strtod(std::string(rec.data() + 62, 12).c_str(), nullptr);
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
        off_t pos = 161;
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
BENCHMARK(BM_ScanScatter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackHalfDeleted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PackReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf " + kDir).c_str());
    return 0;
}
