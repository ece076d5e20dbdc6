#!/bin/sh
# Times `raktar-db demo` on a fresh directory for each document count given
# (default 1000 10000): wall, user and system seconds, with the machine's
# load before each run:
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
    times=$(/usr/bin/time -f "%e s wall, %U s user, %S s sys" "$tool" demo "$dir" --documents "$n" 2>&1 >/dev/null | tail -1)
    echo "$n documents: $times (load before: $load)"
    rm -rf "$dir"
done
