#!/bin/sh
# The autoplayer over every packaged level, easy and hard, with two seeds
# each, JOBS runs side by side, each under a time limit (SOAK_LIMIT seconds,
# default 600); and every 20th level again on a store made damaged (its header
# overwritten, or a page of it) and on a store another program holds across
# the quit. Prints a table of wins, losses, give-ups, time-outs, sanitizer
# reports, crashes and store faults (a damaged store not salvaged, a held
# store not saved at the quit), and the slowest run; exits 1 on any give-up
# (the autoplayer found nothing to tap), time-out, report, crash or store fault.
# Usage: soak.sh TRIPILE_BINARY JOBS LOCK_HOLDER
set -eu

# The run's store before it starts: none, damaged, or held by another program for a few seconds.
prepare_store() {
  data=$1
  mkdir -p "$data"
  case $2 in
    header | page)
      "$SOAK_BINARY" --headless --scene MainGame --diff 0 --level 0 --seed 1 --autoplay --data "$data" >/dev/null 2>&1
      [ "$2" = header ] && at=0 || at=4096
      head -c 100 /dev/urandom | dd of="$data/prefs.sqlite" bs=1 seek=$at conv=notrunc 2>/dev/null
      rm -f "$data/tripile.log" ;;
    locked)
      # Held from before the start until two seconds into the quit's wait (or the run's end).
      "$SOAK_BINARY" --headless --frames 1 --data "$data" >/dev/null 2>&1
      rm -f "$data/tripile.log" "$data/ended"
      ( for _ in $(seq 3000); do
          grep -q "Quit waits" "$data/tripile.log" 2>/dev/null && { sleep 2; break; }
          [ -e "$data/ended" ] && break
          sleep 0.2
        done | "$SOAK_LOCK_HOLDER" "$data/prefs.sqlite" writer >/dev/null ) & ;;
  esac
}

# Whether the log shows the store's path through the run as it should.
store_kept() {
  case $2 in
    header | page) grep -q "moved aside to" "$1" && grep -q "salvaged from its damaged copy" "$1" &&
                   grep -q "Store notice: Your saved progress was damaged" "$1" ;;
    locked) ! grep -q "closes with .* lost" "$1" && { ! grep -q "Quit waits" "$1" || grep -q "Quit saved everything" "$1"; } ;;
    *) true ;;
  esac
}

# One run, as a worker of the pool: DIFF LEVEL SEED STORE -> OUT/DIFF-LEVEL-SEED-STORE.verdict.
if [ "${1:-}" = --one ]; then
  name=$2-$3-$4-$5
  set +e
  prepare_store "$SOAK_OUT/$name.data" "$5"
  begin=$(date +%s%N)
  timeout -k 10 "$SOAK_LIMIT" "$SOAK_BINARY" --headless --scene MainGame --diff "$2" --level "$3" --seed "$4" \
    --autoplay --data "$SOAK_OUT/$name.data" > "$SOAK_OUT/$name.out" 2> "$SOAK_OUT/$name.err"
  rc=$?
  ms=$(( ($(date +%s%N) - begin) / 1000000 ))
  touch "$SOAK_OUT/$name.data/ended"
  wait
  set -e
  if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then verdict=timeout
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$SOAK_OUT/$name.err"; then verdict=report
  elif [ $rc -ne 0 ]; then verdict=crash
  elif grep -q '^result: won' "$SOAK_OUT/$name.out"; then verdict=won
  elif ! store_kept "$SOAK_OUT/$name.err" "$5"; then verdict=store
  elif grep -q 'Autoplay found no move' "$SOAK_OUT/$name.err"; then verdict=give-up
  elif grep -q '^result: lost' "$SOAK_OUT/$name.out"; then verdict=lost
  else verdict=crash
  fi
  echo "$2 $3 $4 $verdict $ms $5" > "$SOAK_OUT/$name.verdict"
  case $verdict in
    won | lost) rm -rf "$SOAK_OUT/$name.data" "$SOAK_OUT/$name.out" "$SOAK_OUT/$name.err" ;;
    *) echo "  $name: $verdict (see $SOAK_OUT/$name.err)" ;;
  esac
  exit 0
fi

SOAK_BINARY=$1
SOAK_LOCK_HOLDER=$3
SOAK_LIMIT=${SOAK_LIMIT:-600}
SOAK_OUT=${SOAK_DIR:-$(dirname "$1")/soak}
export SOAK_BINARY SOAK_LOCK_HOLDER SOAK_LIMIT SOAK_OUT
rm -rf "$SOAK_OUT"
mkdir -p "$SOAK_OUT"
start=$(date +%s)
for diff in 0 1; do
  for level in $(seq 0 179); do
    for seed in 1 2; do echo "$diff $level $seed plain"; done
    if [ $((level % 20)) -eq 0 ]; then
      for store in header page locked; do echo "$diff $level 1 $store"; done
    fi
  done
done | xargs -P "${2:-4}" -L 1 sh "$0" --one

echo "soak: $(ls "$SOAK_OUT"/*.verdict | wc -l) runs in $(( $(date +%s) - start )) s, at most $SOAK_LIMIT s each"
cat "$SOAK_OUT"/*.verdict | awk '
  { n[$1, $4]++; n["all", $4]++; runs[$1]++; runs["all"]++ }
  $5 > slowest { slowest = $5; which = ($1 ? "H-" : "E-") ($2 + 1) " seed " $3 }
  function row(d, label) {
    printf "%-6s %6d %6d %6d %9d %10d %8d %8d %13d\n", label, runs[d], n[d, "won"], n[d, "lost"], n[d, "give-up"],
           n[d, "timeout"], n[d, "report"], n[d, "crash"], n[d, "store"]
  }
  END {
    printf "%-6s %6s %6s %6s %9s %10s %8s %8s %13s\n", "", "runs", "won", "lost", "give-ups", "time-outs", "reports",
           "crashes", "store faults"
    row(0, "easy"); row(1, "hard"); row("all", "all")
    printf "slowest run: %s, %.1f s\n", which, slowest / 1000
    exit (n["all", "give-up"] + n["all", "timeout"] + n["all", "report"] + n["all", "crash"] + n["all", "store"]) > 0
  }'
