#!/bin/sh
# BUILD: the Debian packages `make deb` leaves in BUILD/deb (skipped when there
# are none, status 77): the program's package with the program in /usr/games,
# its manual page and its dependencies, the data's architecture-independent one
# with nothing but data; lintian clean on both; unpacked together with dpkg -x
# (no root needed), the program plays E-1 from there.
. "$(dirname "$0")/play_e1.sh"
build=$1

program=$(ls "$build"/deb/tripile_*.deb 2>/dev/null | head -n 1)
data=$(ls "$build"/deb/tripile-data_*_all.deb 2>/dev/null | head -n 1)
if [ -z "$program" ] || [ -z "$data" ]; then
  echo "SKIPPED: no packages in $build/deb (make deb builds them)"
  exit 77
fi

version=$(dpkg-deb -f "$program" Version)
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "tripile-data is not architecture-independent"
[ "$(dpkg-deb -f "$program" Architecture)" != all ] || fail "tripile is architecture-independent"
depends=$(dpkg-deb -f "$program" Depends)
for needed in "tripile-data (= $version)" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
              libepoxy0 libsqlite3-0 libfontconfig1 libgl1 fonts-noto-cjk fonts-noto-color-emoji; do
  case ", $depends," in
    *", $needed,"* | *", $needed ("*) ;;
    *) fail "the package does not depend on $needed: $depends" ;;
  esac
done
dpkg-deb -c "$data" | awk '{ print $6 }' | grep -v '^\./usr/share/' | grep -v '^\./\(usr/\)\?$' &&
  fail "tripile-data holds files outside /usr/share"
for file in ./usr/games/tripile ./usr/share/man/man6/tripile.6.gz ./usr/share/doc/tripile/copyright \
            ./usr/share/doc/tripile/changelog.Debian.gz ./usr/share/doc/tripile/changelog.gz; do
  dpkg-deb -c "$program" | awk '{ print $6 }' | grep -qx "$file" || fail "tripile lacks $file"
done
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$program" "$data" || fail "lintian reports the packages"
fi

dpkg -x "$program" "$scratch/root"
dpkg -x "$data" "$scratch/root"
# Found beside the program, not at a path compiled in.
! grep -qF "$build/assets" "$scratch/root/usr/games/tripile" || fail "the program holds the build's asset path"
wins_e1 "$scratch/root/usr/games/tripile"
