#!/bin/sh
# Installs what the browser test runs on into DIR: puppeteer-core from npm, at
# the version pinned in tests/web/package-lock.json (23.x: later ones need a
# newer Node than Debian's). npm itself comes from Debian where it is missing.
set -eu
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v npm >/dev/null 2>&1; then
  sh "$here/../../tools/setup/install-packages.sh" npm
fi
mkdir -p "$dir"
cp "$here/package.json" "$here/package-lock.json" "$dir/"
if [ -f "$dir/node_modules/puppeteer-core/package.json" ] && cmp -s "$here/package-lock.json" "$dir/.installed-lock"; then
  exit 0
fi
(cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
cp "$here/package-lock.json" "$dir/.installed-lock"
