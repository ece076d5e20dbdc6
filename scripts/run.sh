#!/bin/sh
# Starts the program in the working data directory run/ (not tracked).
# Until the windows exist this shows raktar-db on a demo table.
set -e
build=${1:-build}
mkdir -p run
tool="$build/src/tools/raktar-db"
if [ ! -f run/demo.dbf ]; then
    "$tool" create run/demo.dbf KOD,C,11,0 NEV,C,40,0 AR,N,12,2 DAT,D MEGJ,M
    printf '%s\n' \
        '{"KOD":"ALM00000001","NEV":"Alma, jonatán","AR":349.9,"DAT":"20241015","MEGJ":"Hazai termés"}' \
        '{"KOD":"KOR00000002","NEV":"Körte, vilmos","AR":599,"DAT":"20241016","MEGJ":""}' \
        '{"KOD":"SZŐ00000003","NEV":"Szőlő, csemege","AR":1290.5,"DAT":"20241017","MEGJ":"Árvíztűrő tükörfúrógép"}' \
        | "$tool" append run/demo.dbf
fi
"$tool" info run/demo.dbf
"$tool" dump run/demo.dbf
