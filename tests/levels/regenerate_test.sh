#!/bin/sh
# generate --seed 1 makes the packaged levels: a few of them made again, one
# easy and one hard, come out byte for byte as packaged. (The whole run makes
# all 360 and takes about half an hour on four threads; the levels the
# no-repeats pass designs anew need the whole run, so these are levels it
# leaves as first designed.)
# Usage: regenerate_test.sh TRIPILE_LEVELS PACKAGED_LEVEL_FOLDER
set -u
tool=$1 packaged=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" generate --seed 1 --level E-3,H-1 --threads 2 --out "$work/LevelTab" >"$work/log" 2>&1 || {
  echo "FAILED generate:"; tail -5 "$work/log"; exit 1; }
count=0 failed=0
for made in "$work"/LevelTab/*/*.txt; do
  name=${made#"$work/LevelTab/"}
  count=$((count + 1))
  cmp -s "$made" "$packaged/$name" || { echo "FAILED $name differs from the packaged file"; failed=1; }
done
[ $count -eq 4 ] || { echo "FAILED made $count files, not 4"; failed=1; }
[ $failed -eq 0 ] && echo "made $count files as packaged"
exit $failed
