# Sourced by the install tests: a scratch folder removed at exit, and one
# headless game of E-1 played by the autoplayer.
set -eu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tripile-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# PROGRAM [OPTION...]: passes when the game's last line says E-1 was won.
wins_e1() {
  program=$1
  shift
  data=$(mktemp -d "$scratch/data-XXXXXX")
  out=$("$program" --data "$data" --headless --scene MainGame --diff 0 --level 0 --seed 1 --autoplay "$@" \
        2>"$data/stderr") || fail "$program exited with status $?: $(tail -n 3 "$data/stderr")"
  last=$(printf '%s\n' "$out" | tail -n 1)
  case "$last" in
    "result: won score "[0-9]*) echo "$program $*: $last" ;;
    *) fail "$program $*: last line '$last'" ;;
  esac
}
