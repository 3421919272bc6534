#!/bin/sh
# Every launch deals anew: two launches into the same level without --seed play
# different boards, each writes its seed to the log, a recording keeps it in its
# header and plays back the same game; --seed N pins the deal.
# Usage: fresh_deal_test.sh TRIPILE
set -eu
tripile=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tripile-fresh-deal-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# NAME OPTION...: E-6 played by the autoplayer with a data folder of its own;
# keeps the seed the log names and the game's events.
launch() {
  name=$1
  shift
  mkdir -p "$scratch/$name"
  "$tripile" --headless --scene MainGame --diff 0 --level 5 --autoplay --data "$scratch/$name" "$@" \
    >"$scratch/$name/stdout" 2>"$scratch/$name/stderr" || fail "$name: exit status $?: $(tail -n 3 "$scratch/$name/stderr")"
  sed -n 's/^seed \([0-9][0-9]*\)$/\1/p' "$scratch/$name/tripile.log" >"$scratch/$name/seed"
  [ "$(wc -l <"$scratch/$name/seed")" = 1 ] || fail "$name: the log names no single seed"
  grep '^event ' "$scratch/$name/tripile.log" >"$scratch/$name/events" || fail "$name: no game events"
}

launch first
launch second --record "$scratch/second.replay"
cmp -s "$scratch/first/seed" "$scratch/second/seed" && fail "two launches had the same seed $(cat "$scratch/first/seed")"
cmp -s "$scratch/first/events" "$scratch/second/events" && fail "two launches without --seed dealt the same game"
echo "two launches: seeds $(cat "$scratch/first/seed") and $(cat "$scratch/second/seed"), different games"

grep -qx "seed $(cat "$scratch/second/seed")" "$scratch/second.replay" || fail "the replay's header does not carry the launch's seed"
mkdir -p "$scratch/played"
"$tripile" --replay "$scratch/second.replay" --headless --data "$scratch/played" >/dev/null 2>&1 ||
  fail "the replay of an unpinned launch did not play back"
grep '^event ' "$scratch/played/tripile.log" >"$scratch/played/events"
diff -u "$scratch/second/events" "$scratch/played/events" >"$scratch/diff" ||
  fail "the replay played another game: $(head -n 20 "$scratch/diff")"
echo "the unpinned launch's replay plays the same game"

launch pinned1 --seed 7
launch pinned2 --seed 7
[ "$(cat "$scratch/pinned1/seed")" = 7 ] || fail "--seed 7 logged seed $(cat "$scratch/pinned1/seed")"
diff -u "$scratch/pinned1/events" "$scratch/pinned2/events" >"$scratch/diff" ||
  fail "two launches with --seed 7 dealt different games: $(head -n 20 "$scratch/diff")"
echo "--seed 7 twice: the same game"
