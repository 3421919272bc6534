#!/bin/sh
# A game the autoplayer plays through the game's own input is recorded and
# played back; every playback ends with the recorded result line and the same
# game events (board, taps, tray, score and end).
#   headless: recorded headless, played back headless (a level and a daily puzzle); damaged
#             replays are refused clearly.
#   window:   recorded in a window with its real clock, played back headless and in a window.
# Usage: record_and_replay_test.sh TRIPILE headless|window
set -eu
tripile=$1
mode=$2
# Under the leak checker run_under_xvfb.sh preloads the GL driver for the game;
# the shell tools this script runs must not inherit it (they would report their own leaks).
game_preload=${LD_PRELOAD:-}
unset LD_PRELOAD
game() { LD_PRELOAD=$game_preload "$tripile" "$@"; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tripile-replay-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# NAME OPTION...: a run with a data folder of its own; its last line and its game events are kept.
run() {
  name=$1
  shift
  mkdir -p "$scratch/$name"
  game --data "$scratch/$name" "$@" >"$scratch/$name/stdout" 2>"$scratch/$name/stderr" ||
    fail "$name: the game exited with status $?: $(tail -n 3 "$scratch/$name/stderr")"
  tail -n 1 "$scratch/$name/stdout" >"$scratch/$name/result"
  grep '^event ' "$scratch/$name/tripile.log" >"$scratch/$name/events" || true
  echo "$name: $(cat "$scratch/$name/result")"
}

# RECORDED PLAYED: the same result line and the same game events.
same() {
  case "$(cat "$scratch/$1/result")" in
    "result: won score "* | "result: lost score "*) ;;
    *) fail "$1 ended '$(cat "$scratch/$1/result")', not with a result" ;;
  esac
  [ -s "$scratch/$1/events" ] || fail "$1 logged no game events"
  cmp -s "$scratch/$1/result" "$scratch/$2/result" ||
    fail "$2 ended '$(cat "$scratch/$2/result")', recorded '$(cat "$scratch/$1/result")'"
  diff -u "$scratch/$1/events" "$scratch/$2/events" >"$scratch/diff" ||
    fail "$2 played other game events than $1: $(head -n 20 "$scratch/diff")"
}

# FILE EXPECTED: the game refuses the replay with a message that says what is wrong, and does not crash.
refused() {
  status=0
  game --replay "$1" --headless --data "$scratch/refused" >/dev/null 2>"$scratch/refused.err" || status=$?
  [ "$status" = 1 ] || fail "$(basename "$1"): exit status $status, not 1: $(cat "$scratch/refused.err")"
  grep -q "cannot play the replay $1: .*$2" "$scratch/refused.err" ||
    fail "$(basename "$1"): the message '$(cat "$scratch/refused.err")' does not say '$2'"
  echo "refused $(basename "$1"): $(cat "$scratch/refused.err")"
}

game="--scene MainGame --diff 0 --level 0 --seed 4 --autoplay"
if [ "$mode" = headless ]; then
  run recorded --headless $game --record "$scratch/game.replay"
  run replayed --replay "$scratch/game.replay" --headless
  same recorded replayed
  # A daily puzzle: its date goes with the replay, and the replay deals and plays the same game.
  run daily --headless --daily 2027-01-03 --diff 1 --seed 9 --autoplay --record "$scratch/daily.replay"
  grep -q '^option --daily 2027-01-03$' "$scratch/daily.replay" || fail "the daily's date is not in its replay's header"
  grep -q '^event .* start diff=1 level=8 .*' "$scratch/daily/events" || fail "the daily of 2027-01-03 is not H-9"
  run dailyreplayed --replay "$scratch/daily.replay" --headless
  same daily dailyreplayed

  r="$scratch/game.replay"
  head -c -9 "$r" >"$scratch/cut.replay"
  refused "$scratch/cut.replay" "cut off"
  sed '1s/.*/tripile-replay 2/' "$r" >"$scratch/format.replay"
  refused "$scratch/format.replay" "format version 2"
  sed 's/^game .*/game 0.0.1/' "$r" >"$scratch/version.replay"
  refused "$scratch/version.replay" "a replay of Tripile 0.0.1"
  sed '0,/ down /s/ down .*/ down 0 12 oops/' "$r" >"$scratch/event.replay"
  refused "$scratch/event.replay" "line [0-9]*: not an input event"
  printf 'PNG\0\0garbage\n' >"$scratch/garbage.replay"
  refused "$scratch/garbage.replay" "not a Tripile replay"
  refused "$scratch/missing.replay" "it cannot be opened"
  # An endless file is read only as far as the cap.
  refused /dev/zero "it holds more than 16 MB"
else
  run recorded $game --ads house --record "$scratch/window.replay"
  times=$(grep -c ' dt ' "$scratch/window.replay")
  [ "$times" -gt 10 ] || fail "a window's run recorded only $times frame times: is its clock real?"
  run headless --replay "$scratch/window.replay" --headless
  same recorded headless
  run shown --replay "$scratch/window.replay"
  same recorded shown
fi
echo "ok: every playback plays the recorded game"
