#!/bin/sh
# tripile-levels and its level folder: a wrong or empty folder fails with a line
# that says so, and without one the packaged levels are found from the program's
# place whatever the working folder; a copy of the program with no levels near it
# says where it looked.
# Usage: folder_choice_test.sh TRIPILE_LEVELS
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect NAME STATUS PATTERN COMMAND...: the command exits with STATUS (0, or 1 for
# any failure) and its output holds PATTERN.
expect() {
  name=$1 want=$2 pattern=$3
  shift 3
  out=$("$@" 2>&1)
  rc=$?
  if [ "$want" = 0 ] && [ $rc -ne 0 ]; then ok=no; elif [ "$want" != 0 ] && [ $rc -eq 0 ]; then ok=no; else ok=yes; fi
  if [ $ok = yes ] && printf '%s\n' "$out" | grep -q -- "$pattern"; then return 0; fi
  echo "FAILED $name (exit $rc):"
  printf '%s\n' "$out" | tail -5
  failed=1
}

mkdir -p "$work/empty/MjE_level" "$work/empty/MjE_shape" "$work/empty/MjH_level" "$work/empty/MjH_shape"
cd "$work"
expect "check of a missing folder" 1 "$work/none is not a level folder (it has no MjE_level" "$tool" check "$work/none"
expect "solve in a folder without levels" 1 "is not a level folder" "$tool" solve --level E-1 --deals 2 --dir "$work"
expect "solve of texts not there" 1 "1 of 1 levels have no texts under $work/empty (first E-1)" \
  "$tool" solve --level E-1 --deals 2 --dir "$work/empty"
expect "check from elsewhere" 0 "checked 720 files, 360 levels" "$tool" check
expect "solve from elsewhere" 0 "E-1" "$tool" solve --level E-1 --deals 2
cp "$tool" "$work/copy"
expect "a copy with no levels near it" 1 "no packaged levels found from the program's place (looked in $work/assets" \
  "$work/copy" check
exit $failed
