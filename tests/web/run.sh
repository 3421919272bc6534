#!/bin/sh
# Runs the browser test on the web build in WEB_BUILD (default build-web), or
# says plainly why it does not run: without a web build it is skipped (77).
# GAME and PROGRESS_CARRY are the desktop build's game and progress tool, for
# progress carried between the two (by default those in build/).
#   run.sh [WEB_BUILD [GAME PROGRESS_CARRY]]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
web=${1:-$here/../../build-web}
game=${2:-$here/../../build/tripile}
carry=${3:-$here/../../build/tests/web/progress_carry}
if [ ! -f "$web/site/index.html" ] || [ ! -f "$web/site/tripile.wasm" ]; then
  echo "web test skipped: no web build in $web (make web builds one)"
  exit 77
fi
for need in /usr/lib/chromium/chromium "$web/npm/node_modules/puppeteer-core/package.json"; do
  if [ ! -e "$need" ]; then
    echo "web test FAILED: $need is missing (make web installs it)"
    exit 1
  fi
done
for need in "$game" "$carry"; do
  if [ ! -x "$need" ]; then
    echo "web test FAILED: $need is missing (make build builds it)"
    exit 1
  fi
done
NODE_PATH="$web/npm/node_modules" exec node "$here/browser_test.js" "$web/site" "$web/test-shots" "$game" "$carry"
