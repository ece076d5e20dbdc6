#!/bin/sh
# vissza.sh NAME [DATADIR]
#
# Unpacks mentes/NAME.tar.gz (under the working directory) into the data
# directory, replacing the table, memo and index files of the same names.
# The data directory is found as by mentes.sh: the second argument, else the
# environment variable RAKTAR_ADAT, else the working directory.
#
# Refuses, and changes nothing, when
#   - NAME is not letters and digits only, or the archive is missing;
#   - another workstation is using the data directory: a semaphore file
#     (*.@s@) there was modified today. The engine keeps one per open
#     indexed table and recreates it each day, so one from an earlier day is
#     a leftover and does not count;
#   - the archive holds anything but plain *.dbf, *.dbt and *.mdx files
#     (no paths, no "..", no links, no directories).
# The archive is first unpacked into a private directory inside the data
# directory, checked, and only then moved file by file over the old ones.
#
# Exit status: 0 done, 1 failure, 2 bad name or unusable archive,
# 3 the database is in use. Messages go to standard error.

prog=vissza.sh
name=${1-}
dir=${2:-${RAKTAR_ADAT:-.}}
work=
stamp=

fail() {
    echo "$prog: $2" >&2
    exit "$1"
}

# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
    [ -n "$work" ] && rm -rf "$work"
    [ -n "$stamp" ] && rm -rf "$stamp"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# A plain table, memo or index file name, optionally after "./".
plain_member() {
    m=${1#./}
    case $m in
    '' | .* | -* | */*) return 1 ;;
    *.[dD][bB][fF] | *.[dD][bB][tT] | *.[mM][dD][xX]) return 0 ;;
    esac
    return 1
}

case $name in
'' | *[!A-Za-z0-9]*) fail 2 "érvénytelen mentési azonosító: '$name' (csak betű és számjegy lehet)" ;;
esac
archive=mentes/$name.tar.gz
[ -f "$archive" ] || fail 2 "nincs ilyen mentés: $archive"
case $archive in /*) ;; *) archive=$(pwd)/$archive ;; esac
[ -d "$dir" ] || fail 1 "nincs ilyen adatkönyvtár: $dir"

# Anyone at work today? Compare against a file stamped with today's midnight.
umask 077
stamp=${TMPDIR:-/tmp}/raktar-vissza.$$
mkdir "$stamp" || fail 1 "nem hozható létre: $stamp"
touch -t "$(date +%Y%m%d)0000" "$stamp/ma" || fail 1 "nem hozható létre: $stamp/ma"
busy=$(find "$dir/." ! -name . -prune -name '*.@[sS]@' -newer "$stamp/ma" -print)
if [ -n "$busy" ]; then
    echo "$prog: az adatbázist egy munkaállomás használja, a visszatöltés elmarad." >&2
    echo "$prog: ma használt szemafor állományok:" >&2
    printf '%s\n' "$busy" | sed 's|.*/|    |' >&2
    echo "$prog: lépjen ki a programból minden munkaállomáson, majd próbálja újra." >&2
    exit 3
fi

# Look at the member names before anything is written.
tar -tzf "$archive" >"$stamp/lista" || fail 2 "a mentés nem olvasható: $archive"
[ -s "$stamp/lista" ] || fail 2 "a mentés üres: $archive"
while IFS= read -r member; do
    plain_member "$member" || fail 2 "a mentés tiltott elemet tartalmaz: '$member'"
done <"$stamp/lista"

work=$dir/.vissza.$$
mkdir "$work" || fail 1 "nem hozható létre: $work"
(cd "$work" && tar -xozf "$archive") || fail 2 "a mentés nem bontható ki: $archive"

# What came out must be plain files whose names the data directory can take.
for f in "$work"/* "$work"/.*; do
    base=${f##*/}
    case $base in . | ..) continue ;; esac
    [ -e "$f" ] || [ -h "$f" ] || continue
    { [ -f "$f" ] && [ ! -h "$f" ] && plain_member "$base"; } ||
        fail 2 "a mentés tiltott elemet tartalmaz: '$base'"
    if [ -d "$dir/$base" ]; then fail 1 "könyvtár áll a helyén: $dir/$base"; fi
done

for f in "$work"/*; do
    [ -f "$f" ] || continue
    mv -f "$f" "$dir/" || fail 1 "nem írható: $dir/${f##*/}"
done
exit 0
