#!/bin/sh
# BUILD: installs into a scratch prefix, moves it, and plays from there; checks
# the desktop files and what the game says without its asset folder.
. "$(dirname "$0")/play_e1.sh"
build=$1

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
prefix=$scratch/moved
wins_e1 "$prefix/bin/tripile"

for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tripile.png
  [ -f "$icon" ] || fail "no icon $icon"
done
desktop-file-validate "$prefix/share/applications/io.github.tripile.Tripile.desktop" || fail "desktop entry"
metainfo=$prefix/share/metainfo/io.github.tripile.Tripile.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net --pedantic "$metainfo")"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no licence"
[ -f "$prefix/share/doc/tripile/LICENSE" ] || fail "no licence in share/doc/tripile"
# The manual page, as man reads it: no warnings from groff.
manual=$prefix/share/man/man6/tripile.6
[ -f "$manual" ] || fail "no manual page $manual"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"

# Without its asset folder: one line naming where it looked, and status 1.
mv "$prefix/share/tripile" "$scratch/assets"
status=0
"$prefix/bin/tripile" --data "$scratch/data-none" --headless --frames 1 2>"$scratch/stderr" >/dev/null || status=$?
[ "$status" = 1 ] || fail "status $status without assets"
[ "$(wc -l <"$scratch/stderr")" = 1 ] || fail "not one line: $(cat "$scratch/stderr")"
grep -q "$prefix/share/tripile" "$scratch/stderr" || fail "does not say where it looked: $(cat "$scratch/stderr")"
echo "without assets: $(cat "$scratch/stderr")"
# --assets points it at them wherever they are.
wins_e1 "$prefix/bin/tripile" --assets "$scratch/assets"
