#!/bin/sh
# The golden replays: plays every NAME.replay in FOLDER with the game, headless,
# and diffs its game events and result line with NAME.events beside it.
# A change that alters the game on purpose remakes them: make golden.
# Usage: golden_test.sh TRIPILE FOLDER
set -u
tripile=$1
folder=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tripile-golden-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
count=0
for replay in "$folder"/*.replay; do
  [ -e "$replay" ] || { echo "FAIL: no golden replays in $folder"; exit 1; }
  name=$(basename "$replay" .replay)
  data="$scratch/$name"
  mkdir -p "$data"
  count=$((count + 1))
  if ! "$tripile" --replay "$replay" --headless --data "$data" >"$data/stdout" 2>"$data/stderr"; then
    echo "FAIL: $name: the game exited with status $?: $(tail -n 3 "$data/stderr")"
    failed=1
  fi
  { grep '^event ' "$data/tripile.log"; tail -n 1 "$data/stdout"; } >"$data/events"
  if ! diff -u "$folder/$name.events" "$data/events" >"$data/diff"; then
    echo "FAIL: $name: the game events differ from $name.events (make golden remakes them if the change is meant):"
    head -n 40 "$data/diff"
    failed=1
  else
    echo "ok: $name ($(tail -n 1 "$data/events"))"
  fi
done
[ "$failed" = 0 ] && echo "all $count golden replays play as recorded"
exit "$failed"
