#!/bin/sh
# mentes.sh NAME [DATADIR]
#
# Packs the table, memo and index files (*.dbf, *.dbt, *.mdx in any letter
# case) found directly in the data directory into mentes/NAME.tar.gz under
# the working directory. The program starts it from the working directory
# with the archive name only ("./mentes.sh m061231"); it adds the data
# directory as a second argument only when the database lives elsewhere
# (network mode, the UHU home directory).
#
# The data directory is, in this order: the second argument, the
# environment variable RAKTAR_ADAT, the working directory.
#
# NAME is letters and digits only. The archive is written under a
# temporary name and renamed when complete, so a half-written archive never
# carries the final name. Exit status: 0 done, 1 failure, 2 bad arguments.
# Messages go to standard error.

prog=mentes.sh
name=${1-}
dir=${2:-${RAKTAR_ADAT:-.}}

fail() {
    echo "$prog: $2" >&2
    exit "$1"
}

case $name in
'' | *[!A-Za-z0-9]*) fail 2 "érvénytelen mentési azonosító: '$name' (csak betű és számjegy lehet)" ;;
esac
[ -d "$dir" ] || fail 1 "nincs ilyen adatkönyvtár: $dir"
mkdir -p mentes || fail 1 "nem hozható létre a mentes könyvtár"

archive=mentes/$name.tar.gz
partial=$(pwd)/mentes/.$name.tar.gz.$$
trap 'rm -f "$partial"' EXIT
trap 'exit 1' HUP INT TERM

(
    cd "$dir" || exit 1
    set --
    for f in *; do
        case $f in
        *.[dD][bB][fF] | *.[dD][bB][tT] | *.[mM][dD][xX])
            [ -f "$f" ] && set -- "$@" "./$f"
            ;;
        esac
    done
    if [ $# -eq 0 ]; then
        echo "$prog: nincs menthető adatállomány ebben a könyvtárban: $dir" >&2
        exit 1
    fi
    exec tar -chzf "$partial" "$@"
) || fail 1 "a mentés nem készült el: $archive"

mv -f "$partial" "$archive" || fail 1 "a mentés nem nevezhető át erre: $archive"
exit 0
