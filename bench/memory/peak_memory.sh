#!/bin/sh
# Peak resident memory of the game playing the largest packaged level for 600
# frames: in a window under Xvfb (Mesa's software GL) and headless, three runs
# each, every run with a fresh preference store. Usage: peak_memory.sh BUILD_DIR
set -e
build=${1:-build}
frames=600
set -- $("$build/bench/memory/tripile_largest_level")
level="$1 $2 $3 $4"
echo "largest level: $5 ($6 tiles), $frames frames, peak RSS in MB"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

window() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
headless() { "$@" --headless; }

# Runs the game once through `window` or `headless`; prints its peak RSS in MB.
peak() {
  rm -rf "$data/prefs" && mkdir "$data/prefs"
  $1 /usr/bin/time -f %M -o "$data/rss" "$build/tripile" --data "$data/prefs" --size 540x960 --scene MainGame $level \
    --frames $frames >/dev/null 2>&1
  awk 'END { printf "%.1f", $1 / 1024 }' "$data/rss"
}

for mode in window headless; do
  echo "$mode: $(peak $mode) $(peak $mode) $(peak $mode)"
done
