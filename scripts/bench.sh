#!/bin/sh
# Runs every benchmark program of the build (bench/bench_*.cpp).
set -e
build=${1:-build}
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
done
