#!/bin/sh
# Runs every benchmark program of the build (bench/bench_*.cpp), then the
# SQLite peer figure when the peers folder is beside the project.
set -e
build=${1:-build}
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue  # not the *_autogen folders
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
done
peer="$(dirname "$0")/../../shared/peers/bench/bench_sqlite.py"
if [ -f "$peer" ] && command -v python3 >/dev/null; then
    echo "== SQLite peer (100 000 rows, one transaction)"
    out=$(mktemp -d)
    python3 "$peer" "$out" 100000
    rm -rf "$out"
fi
