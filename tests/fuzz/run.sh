#!/bin/sh
# Runs every fuzzer of a fuzz build side by side, SECONDS each, on corpora
# seeded from the packaged level files; inputs may grow to 4 MB, so a slow
# path ends in a time-out. Exit 1 with the finding's file on any crash,
# sanitizer report, leak or time-out.
# Usage: run.sh BUILD_DIR SECONDS
set -eu
build=$(cd "$1" && pwd)  # whole: a fuzzer may work in a folder of its own
seconds=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
levels=$root/assets/LevelTab
corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$findings"
# The system libraries' memory kept to the exit is not a finding (each line says why).
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"

# A seed once: name, file, then the bytes on standard input.
seed() {
  mkdir -p "$corpus/$1"
  [ -e "$corpus/$1/$2" ] || cat > "$corpus/$1/$2"
}

# Every packaged level as its level text, a zero byte and its shape text; the
# editor's whole check (a scene, the checker's views and forty deals an input)
# starts from a dozen small ones: on a hard structure the instrumented build's
# check alone outlasts the time-out.
for kind in E H; do
  checked=0
  for level in "$levels"/Mj${kind}_level/*_level.txt; do
    name=$(basename "$level" _level.txt)
    shape=$levels/Mj${kind}_shape/${name}_shape.txt
    targets="level_text editor_files"
    if [ $(cat "$level" "$shape" | wc -c) -le 4096 ] && [ $((checked += 1)) -le 12 ]; then
      targets="$targets editor_check"
    fi
    for target in $targets; do
      { cat "$level"; printf '\000'; cat "$shape"; } | seed $target "$kind-$name"
    done
    seed shape_text "$kind-$name" < "$shape"
  done
done
# A pair far beyond the board for the editor's check: forty piles of one 450-tile layer.
{
  i=0
  while [ $i -lt 40 ]; do printf '001,000,000,10000,01000,10000,0000,0000,0000,000,000,000,\n'; i=$((i + 1)); done
  printf '999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,\n\000'
  k=0
  while [ $k -lt 450 ]; do
    printf '0,0,0,%05d,01000,%05d,0000,0000,0000*' $((1000 + k % 30 * 1890)) $((1000 + k / 30 * 1890))
    k=$((k + 1))
  done
  printf 'z\n'
} | seed editor_check beyond-the-board
# Two big texts of the packaged shapes, so the slow paths are tried at once.
cat "$levels"/MjH_shape/*.txt | seed shape_text all-hard-shapes
{ cat "$levels"/MjE_level/*.txt; printf '\000'; cat "$levels"/MjE_shape/*.txt; } | seed level_text all-easy-levels
# Saved-game values: a slot of a packaged level, and the raw bytes of level texts.
printf '\037\202\000\000\005\000\000\000' | seed saved_game small
head -c 6000 "$levels"/MjE_level/mj_01_L121_level.txt | seed saved_game level-text
# The golden replays, whole.
for replay in "$root"/tests/replays/*.replay; do
  seed replay "$(basename "$replay")" < "$replay"
done
# Command lines, one argument per zero-ended piece.
printf -- '--headless\000--scene\000MainGame\000--diff\0000\000--level\00012\000--seed\0001\000--autoplay' |
  seed command_line autoplay
printf -- '--frames=60\000--screenshot\000shot.png\000--style=2\000--data\000/tmp/x' | seed command_line window
printf -- '--help' | seed command_line help

# A progress file without its checksum line (the fuzzer seals each input too).
printf 'Tripile progress\nversion 1\nint RecordBest0_3 150\nint RunMaxLevel 9\nint RecordDateYY1 2026\nint RecordSelLevel1 7\ntext RecordProgressVal1 0123\nint DailyWon20270104 2\nint StatPlayed0@00112233aabbccdd 4\nint StatStreak 3\nint StatLastAt 900\ntext StatRecent 00112233aabbccdd-4,0,L,30,20,900\nint SelStyle 1\n' |
  seed progress_file small

status=0
pids=""
for target in level_text shape_text editor_files editor_check saved_game replay command_line progress_file; do
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4194304 -timeout=10 -rss_limit_mb=3000 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$corpus/$target" > "$build/fuzz-$target.log" 2>&1 &
  pids="$pids $!:$target"
done
for entry in $pids; do
  pid=${entry%%:*}
  target=${entry#*:}
  if wait "$pid"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz_$target: clean, ${runs:-?} runs in ${seconds} s"
  else
    echo "fuzz_$target: FOUND A FAULT (input in $findings; log $build/fuzz-$target.log)"
    tail -40 "$build/fuzz-$target.log"
    status=1
  fi
done
exit $status
