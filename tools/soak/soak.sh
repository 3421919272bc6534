#!/bin/sh
# The autoplayer over every packaged level, easy and hard, with two seeds
# each, JOBS runs side by side, each under a time limit (SOAK_LIMIT seconds,
# default 600). Prints a table of wins, losses, give-ups, time-outs,
# sanitizer reports and crashes, and the slowest run; exits 1 on any give-up
# (the autoplayer found nothing to tap), time-out, report or crash.
# Usage: soak.sh TRIPILE_BINARY JOBS
set -eu

# One run, as a worker of the pool: DIFF LEVEL SEED -> OUT/DIFF-LEVEL-SEED.verdict.
if [ "${1:-}" = --one ]; then
  name=$2-$3-$4
  set +e
  begin=$(date +%s%N)
  timeout -k 10 "$SOAK_LIMIT" "$SOAK_BINARY" --headless --scene MainGame --diff "$2" --level "$3" --seed "$4" \
    --autoplay --data "$SOAK_OUT/$name.data" > "$SOAK_OUT/$name.out" 2> "$SOAK_OUT/$name.err"
  rc=$?
  ms=$(( ($(date +%s%N) - begin) / 1000000 ))
  set -e
  if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then verdict=timeout
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$SOAK_OUT/$name.err"; then verdict=report
  elif [ $rc -ne 0 ]; then verdict=crash
  elif grep -q '^result: won' "$SOAK_OUT/$name.out"; then verdict=won
  elif grep -q 'Autoplay found no move' "$SOAK_OUT/$name.err"; then verdict=give-up
  elif grep -q '^result: lost' "$SOAK_OUT/$name.out"; then verdict=lost
  else verdict=crash
  fi
  echo "$2 $3 $4 $verdict $ms" > "$SOAK_OUT/$name.verdict"
  case $verdict in
    won | lost) rm -rf "$SOAK_OUT/$name.data" "$SOAK_OUT/$name.out" "$SOAK_OUT/$name.err" ;;
    *) echo "  $name: $verdict (see $SOAK_OUT/$name.err)" ;;
  esac
  exit 0
fi

SOAK_BINARY=$1
SOAK_LIMIT=${SOAK_LIMIT:-600}
SOAK_OUT=${SOAK_DIR:-$(dirname "$1")/soak}
export SOAK_BINARY SOAK_LIMIT SOAK_OUT
rm -rf "$SOAK_OUT"
mkdir -p "$SOAK_OUT"
start=$(date +%s)
for diff in 0 1; do
  for level in $(seq 0 179); do
    for seed in 1 2; do echo "$diff $level $seed"; done
  done
done | xargs -P "${2:-4}" -L 1 sh "$0" --one

echo "soak: $(ls "$SOAK_OUT"/*.verdict | wc -l) runs in $(( $(date +%s) - start )) s, at most $SOAK_LIMIT s each"
cat "$SOAK_OUT"/*.verdict | awk '
  { n[$1, $4]++; n["all", $4]++; runs[$1]++; runs["all"]++ }
  $5 > slowest { slowest = $5; which = ($1 ? "H-" : "E-") ($2 + 1) " seed " $3 }
  function row(d, label) {
    printf "%-6s %6d %6d %6d %9d %10d %8d %8d\n", label, runs[d], n[d, "won"], n[d, "lost"], n[d, "give-up"],
           n[d, "timeout"], n[d, "report"], n[d, "crash"]
  }
  END {
    printf "%-6s %6s %6s %6s %9s %10s %8s %8s\n", "", "runs", "won", "lost", "give-ups", "time-outs", "reports", "crashes"
    row(0, "easy"); row(1, "hard"); row("all", "all")
    printf "slowest run: %s, %.1f s\n", which, slowest / 1000
    exit (n["all", "give-up"] + n["all", "timeout"] + n["all", "report"] + n["all", "crash"]) > 0
  }'
