#!/bin/sh
# Starts the program in the working data directory run/ (not tracked). The
# tables are created there as the windows open them; the pictures, sounds,
# help page and scripts of resources/ are linked in beside them (the program
# looks beside its data first). --data-dir keeps run/ the data directory
# even before it holds any table.
#
# Without a display the program runs on a virtual one (xvfb-run); nobody can
# see or use it there, so stop it with Ctrl+C.
set -e
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/$build/src/app/raktar"
case "$build" in /*) program="$build/src/app/raktar" ;; esac
mkdir -p "$root/run"
for item in "$root"/resources/*; do
    ln -sfn "$item" "$root/run/$(basename "$item")"
done
cd "$root/run"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$program" --data-dir "$root/run"
fi
echo "No display found: starting raktar on a virtual display (xvfb-run, 1280x1024)."
echo "The program runs there unseen; stop it with Ctrl+C."
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --data-dir "$root/run"
