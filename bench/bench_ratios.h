// Runs the benchmarks of a program, then prints each measured/reference
// ratio of that run next to its goal. Only ratios taken in one run mean
// anything on a shared machine, so every goal is stated as a ratio; the
// goal is judged on CPU time (a loaded machine stretches wall time by the
// wait for a core), and the wall-time ratio is shown beside it.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// measured / reference must stay at or below goal (0: shown for reading
// only). Names are benchmark function names (without "/..." suffixes);
// times are per iteration.
struct Ratio {
    const char* what;
    const char* measured;
    const char* reference;
    double goal;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    // A benchmark run with repetitions counts by its median repetition (a
    // moment of load on the machine moves one repetition, not the median);
    // one without by its only run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            const std::string& name = r.run_name.function_name;
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            const double n = static_cast<double>(r.iterations);
            times_[name] = {r.cpu_accumulated_time / n, r.real_accumulated_time / n};
        }
    }

    // Prints the table; returns how many goals were missed.
    int printRatios(const std::vector<Ratio>& ratios) const {
        int missed = 0;
        std::printf("\n%-58s %9s %9s %7s\n", "ratio (measured / reference, same run)", "cpu", "wall", "goal");
        for (const Ratio& q : ratios) {
            auto m = times_.find(q.measured), r = times_.find(q.reference);
            if (m == times_.end() || r == times_.end() || r->second.cpu <= 0 || r->second.wall <= 0) {
                std::printf("%-58s %9s %9s %7s  not run\n", q.what, "-", "-", "");
                continue;
            }
            const double cpu = m->second.cpu / r->second.cpu, wall = m->second.wall / r->second.wall;
            if (q.goal <= 0) {
                std::printf("%-58s %8.2fx %8.2fx %7s\n", q.what, cpu, wall, "-");
            } else {
                bool met = cpu <= q.goal;
                missed += met ? 0 : 1;
                std::printf("%-58s %8.2fx %8.2fx %6.2fx  %s\n", q.what, cpu, wall, q.goal, met ? "met" : "NOT MET");
            }
            std::printf("    %s / %s\n", q.measured, q.reference);
        }
        std::fflush(stdout);
        return missed;
    }

private:
    struct Times {
        double cpu = 0, wall = 0;  // seconds per iteration
    };
    std::map<std::string, Times> times_;
    std::set<std::string> medians_;
};

// The main() of a benchmark program with ratios. Exit status 0 even when
// a goal is missed: the table says so.
// Repetitions of different benchmarks run interleaved in random order, so
// that a slow spell of the machine falls on measured and reference alike
// (a flag given on the command line still wins).
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
