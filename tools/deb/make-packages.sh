#!/bin/sh
# Builds the Debian packages as a distribution's builder does: dpkg-buildpackage
# on a copy of the sources (debian/ says how), then lintian on both packages,
# which fails on any error or warning.
#
#   tools/deb/make-packages.sh OUT [JOBS]
set -eu
out=$1 jobs=${2:-4}
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
sources=$out/tripile-${version%-*}

rm -rf "$out"
mkdir -p "$sources"
# The sources as they stand, without build folders or anything git ignores.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    tar -C "$root" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -C "$sources" -xf -
else
  tar -C "$root" --exclude='./build*' -cf - . | tar -C "$sources" -xf -
fi

# A debug symbols package would be a third; distributions make their own.
(cd "$sources" && DEB_BUILD_OPTIONS="parallel=$jobs noautodbgsym" dpkg-buildpackage -b -us -uc)
lintian --fail-on error,warning "$out"/tripile_"$version"_*.deb "$out"/tripile-data_"$version"_all.deb
echo "Packages, checked by lintian:"
ls -1 "$out"/*.deb
