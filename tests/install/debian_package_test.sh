#!/bin/sh
# BUILD: packages the build as `make deb` does, checks the package's
# dependencies, unpacks it with dpkg -x (no root needed) and plays from there.
. "$(dirname "$0")/play_e1.sh"
build=$1

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/tripile_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libsqlite3-0 \
              libgl1 fonts-noto-cjk fonts-noto-color-emoji; do
  case ", $depends," in
    *", $needed,"* | *", $needed ("*) ;;
    *) fail "the package does not depend on $needed: $depends" ;;
  esac
done

dpkg -x "$deb" "$scratch/root"
# Found beside the program, not at a path compiled in.
! grep -qF "$build/assets" "$scratch/root/usr/bin/tripile" || fail "the program holds the build's asset path"
wins_e1 "$scratch/root/usr/bin/tripile"
