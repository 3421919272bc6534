#!/bin/sh
# Runs a test under a virtual X display; exit 77 (skipped) where there is no xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: skipping $1"
  exit 77
fi
# Under the leak checker, Mesa's software driver stays loaded to the end, so
# what it keeps for the whole process stays reachable (tests/sanitize/lsan.supp).
driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so
case "${ASAN_OPTIONS:-}" in
  *detect_leaks=1*) [ -e "$driver" ] && set -- env LD_PRELOAD="$(gcc -print-file-name=libasan.so) $driver" "$@" ;;
esac
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
