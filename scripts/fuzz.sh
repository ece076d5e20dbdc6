#!/bin/sh
# Builds the libFuzzer targets with clang and runs one for a while.
#   scripts/fuzz.sh TARGET [SECONDS]      e.g. scripts/fuzz.sh fuzz_table 300
# Seeds are small tables made with raktar-db from the normal build.
set -e
cd "$(dirname "$0")/.."
target=${1:?target}
seconds=${2:-120}
make fuzz >/dev/null
corpus=build-fuzz/corpus/$target
mkdir -p "$corpus"
if [ "$target" = fuzz_table ] && [ -z "$(ls -A "$corpus")" ]; then
    tool=build/src/tools/raktar-db
    [ -x "$tool" ] || make build >/dev/null
    seeds=$(mktemp -d)
    $tool create "$seeds/a.dbf" KOD,C,5,0 AR,N,10,2 DB,N,4,0 DAT,D L,L NOTE,M
    printf '%s\n' '{"KOD":"A","AR":1.5,"DB":2,"DAT":"20240101","L":true,"NOTE":"hello"}' \
                  '{"KOD":"B","NOTE":"second note"}' | $tool append "$seeds/a.dbf"
    $tool create "$seeds/b.dbf" NEV,C,20,0 --memo-version 83
    echo '{"NEV":"x"}' | $tool append "$seeds/b.dbf"
    for t in a b; do
        python3 - "$seeds/$t.dbf" "$seeds/$t.dbt" "$corpus/$t" <<'PY'
import os, struct, sys
d = open(sys.argv[1], 'rb').read()
m = open(sys.argv[2], 'rb').read() if os.path.exists(sys.argv[2]) else b''
open(sys.argv[3], 'wb').write(struct.pack('<H', len(d)) + d + m)
PY
    done
    rm -rf "$seeds"
fi
"build-fuzz/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus"
