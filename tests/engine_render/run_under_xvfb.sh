#!/bin/sh
# Runs a test under a virtual X display; exit 77 (skipped) where there is no xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: skipping $1"
  exit 77
fi
preload=$(sh "$(dirname "$0")/leak_check_preload.sh")
[ -n "$preload" ] && set -- env LD_PRELOAD="$preload" "$@"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
