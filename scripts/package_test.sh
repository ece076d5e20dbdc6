#!/bin/sh
# scripts/package_test.sh [--no-build]
#
# The Debian package from end to end, on this machine:
#   1. builds it (scripts/build_deb.sh, tests left out) and checks it with
#      lintian, desktop-file-validate and appstreamcli;
#   2. installs it with apt-get install ./raktar_VERSION_ARCH.deb;
#   3. runs raktar --version;
#   4. runs raktar-db init and demo in a temporary home, in the folder the
#      program takes there by default (~/.local/share/raktar);
#   5. starts raktar under xvfb-run from that home and waits for its first
#      window;
#   6. purges the package and checks that none of its files is left.
# It installs into /usr, so it runs only as root (or with sudo) and only
# when RAKTAR_PACKAGE_TEST=1; otherwise, and when a tool is missing, it
# exits 77 (skipped). A package that was installed before is purged too.
# --no-build takes the package that scripts/build_deb.sh last left in
# build-deb/ (or in RAKTAR_PACKAGE_DIR) instead of building it again.
set -eu

skip() {
    echo "package test skipped: $*"
    exit 77
}
fail() {
    echo "package test FAILED: $*" >&2
    exit 1
}

[ "${RAKTAR_PACKAGE_TEST:-0}" = 1 ] || skip "set RAKTAR_PACKAGE_TEST=1 to run it (it installs into /usr)"
SUDO=
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || skip "needs root or password-less sudo"
    SUDO=sudo
fi
for tool in dpkg-buildpackage dh apt-get xvfb-run xwininfo lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

root=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/raktar-package.XXXXXX")
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

echo "== 1. build and check"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
out=${RAKTAR_PACKAGE_DIR:-$root/build-deb}
if [ "${1:-}" = --no-build ]; then
    changes=$out/raktar_${version}_$arch.changes
else
    changes=$("$root/scripts/build_deb.sh" "$out" | tail -n 1)
fi
deb=$(dirname "$changes")/raktar_${version}_$arch.deb
[ -f "$deb" ] || fail "no package: $deb"
lintian -I -E --pedantic --fail-on error,warning "$changes" || fail "lintian"
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
desktop-file-validate "$work"/deb/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/deb/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli"
for program in raktar raktar-db; do
    ! grep -qaF "$root" "$work/deb/usr/bin/$program" || fail "$program holds the path $root"
done

echo "== 2. install"
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$deb"
dpkg -L raktar >"$work/files"

echo "== 3. raktar --version"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM raktar --version)
[ "$out" = "raktar $version" ] || fail "raktar --version said: $out"

echo "== 4. raktar-db init + demo in a temporary home"
home=$work/home
mkdir -p "$home"
data=$home/.local/share/raktar
(cd "$home" && HOME=$home raktar-db init "$data" --local >/dev/null)
(cd "$home" && HOME=$home raktar-db demo "$data" --documents 5 >/dev/null)
[ -f "$data/system.dbf" ] || fail "no database in $data"

echo "== 5. raktar under xvfb-run from the home until its first window"
cat >"$work/first-window.sh" <<'SCRIPT'
#!/bin/sh
raktar >"$1/raktar.log" 2>&1 &
pid=$!
i=0
while [ $i -lt 60 ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "raktar ended before showing a window" >&2
        cat "$1/raktar.log" >&2
        exit 1
    fi
    if xwininfo -root -tree 2>/dev/null | grep -q '("raktar" '; then
        xwininfo -root -tree | grep '("raktar" ' | head -n 3
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        exit 0
    fi
    sleep 1
    i=$((i + 1))
done
kill "$pid"
echo "no window of raktar within a minute" >&2
exit 1
SCRIPT
chmod +x "$work/first-window.sh"
(cd "$home" && env -u XDG_DATA_HOME -u QT_QPA_PLATFORM HOME="$home" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$work/first-window.sh" "$work") || fail "no first window"
[ ! -e "$home/system.dbf" ] || fail "the program made tables in the home folder instead of $data"

echo "== 6. purge"
$SUDO apt-get -o DPkg::Lock::Timeout=600 purge -y raktar
! dpkg-query -W -f='${Status}\n' raktar 2>/dev/null | grep -q installed || fail "raktar is still installed"
left=
while IFS= read -r f; do
    case $f in /usr/share/raktar | /usr/share/raktar/* | /usr/share/doc/raktar) ;; */*) [ -d "$f" ] && continue ;; esac
    [ -e "$f" ] || [ -h "$f" ] || continue
    left="$left $f"
done <"$work/files"
[ -z "$left" ] || fail "left behind:$left"
echo "package test passed"
