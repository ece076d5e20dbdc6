#!/bin/sh
# scripts/build_deb.sh [OUTDIR]
#
# Builds the Debian package from this checkout as it stands (committed or
# not) without touching the checkout: the files git knows of are copied to
# OUTDIR/raktar-VERSION (default build-deb/, not tracked) and built there
# with dpkg-buildpackage, tests left out (nocheck). The packages, .buildinfo
# and .changes land in OUTDIR; the last line printed is the .changes file.
# The copy's path stays the same from build to build, so ccache (when
# installed) makes a rebuild quick.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
src=$out/raktar-$version

rm -rf "$src"
mkdir -p "$src"
if [ -d "$root/.git" ] || [ -f "$root/.git" ]; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
        tar -C "$root" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$src" -xf -
else
    tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./run -cf - . | tar -C "$src" -xf -
fi

rm -f "$out"/raktar_"$version"_* "$out"/raktar-dbgsym_"$version"_*
(
    cd "$src"
    DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b -Pnocheck
)
echo "$out/raktar_${version}_${arch}.changes"
