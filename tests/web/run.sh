#!/bin/sh
# Runs the browser test on the web build in WEB_BUILD (default build-web), or
# says plainly why it does not run: without a web build it is skipped (77).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
web=${1:-$here/../../build-web}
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
NODE_PATH="$web/npm/node_modules" exec node "$here/browser_test.js" "$web/site" "$web/test-shots"
