#!/bin/sh
# CMAKE SOURCE: -DBUILD_TESTING=OFF configures the game and its tools with
# GoogleTest and Google Benchmark made impossible to find, never looks for
# either (CMake reports the switches that would hide them as unused), and
# makes no test or benchmark target. Debian's build (make deb) compiles it so.
set -eu
cmake=$1 source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tripile-no-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" -S "$source" -B "$scratch" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 ||
  fail "configure failed: $(tail -n 20 "$scratch/configure.log")"
unused=$(sed -n '/not used by the project/,/^[^ ]/p' "$scratch/configure.log")
for switch in CMAKE_DISABLE_FIND_PACKAGE_GTest CMAKE_DISABLE_FIND_PACKAGE_benchmark; do
  echo "$unused" | grep -q "$switch" || fail "the build looked for a test library ($switch was read)"
done
! grep -q "BUILD_TESTING" "$scratch/configure.log" || fail "BUILD_TESTING is ignored: $(cat "$scratch/configure.log")"

targets=$("$cmake" --build "$scratch" --target help | sed -n 's/^\.\.\. //p' | grep -v '\.[ois]$')
for wanted in tripile tripile-bake tripile-levels; do
  echo "$targets" | grep -qx "$wanted" || fail "no $wanted target: $targets"
done
echo "$targets" | grep -i 'test\|bench' && fail "test or benchmark targets without the tests"
[ ! -e "$scratch/CTestTestfile.cmake" ] || fail "tests registered without the tests"
echo "configured without GoogleTest and Benchmark: $(echo "$targets" | grep -c .) targets, none of tests"
