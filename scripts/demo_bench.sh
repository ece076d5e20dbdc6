#!/bin/sh
# Times `raktar-db demo` on a fresh directory for each document count given
# (default 1000 10000), with the machine's load before each run:
#   scripts/demo_bench.sh build 1000 10000 100000
set -e
build=${1:-build}
shift || true
[ $# -gt 0 ] || set -- 1000 10000
tool="$build/src/tools/raktar-db"
for n in "$@"; do
    dir=$(mktemp -d)
    "$tool" init "$dir" --local >/dev/null
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    start=$(date +%s.%N)
    "$tool" demo "$dir" --documents "$n" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$n documents: $(echo "$end - $start" | bc) s (load $load)"
    rm -rf "$dir"
done
