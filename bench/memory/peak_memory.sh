#!/bin/sh
# Peak resident memory of the game playing the largest packaged level for 600
# frames: in a window under Xvfb (Mesa's software GL) and headless, three runs
# each, every run with a fresh preference store; then the tile style changed in
# play (bench/frames' tripile_play_log, in a window): where one switch and thirty
# end, and the peak of a whole level played through with ten. Usage: peak_memory.sh BUILD_DIR
set -e
build=${1:-build}
frames=600
set -- $("$build/bench/memory/tripile_largest_level")
level="$1 $2 $3 $4"
echo "largest level: $5 ($6 tiles), $frames frames, peak RSS in MiB"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

window() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
headless() { "$@" --headless; }

# Runs the game once through `window` or `headless`; prints its peak RSS in MiB.
peak() {
  rm -rf "$data/prefs" && mkdir "$data/prefs"
  $1 /usr/bin/time -f %M -o "$data/rss" "$build/tripile" --data "$data/prefs" --size 540x960 --scene MainGame $level \
    --frames $frames >/dev/null 2>&1
  awk 'END { printf "%.1f", $1 / 1024 }' "$data/rss"
}

for mode in window headless; do
  echo "$mode: $(peak $mode) $(peak $mode) $(peak $mode)"
done

# The play log's "memory: peak P MiB, at the end E MiB" line, as "P E".
played() {
  xvfb-run -a -s "-screen 0 1200x2000x24" "$build/bench/frames/tripile_play_log" --size 540x960 "$@" |
    awk '/^memory:/ { print $3, $8 }'
}
set -- $(played --switches 1 --frames 1300) $(played --switches 30 --every 30 --frames 1300)
echo "switch: one style switch ends at $2 MiB, thirty at $4 MiB ($(awk "BEGIN { printf \"%+.1f\", $4 - $2 }") MiB), 1300 frames each, switches 30 frames apart"
set -- $(played --switches 10 --every 600)
echo "autoplay: the whole level with ten style switches, peak $1 MiB"
