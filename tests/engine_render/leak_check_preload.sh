#!/bin/sh
# Prints the LD_PRELOAD a program with a GL window needs under the leak checker,
# or nothing: Mesa's software driver then stays loaded to the end, so what it
# keeps for the whole process stays reachable (tests/sanitize/lsan.supp).
driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so
case "${ASAN_OPTIONS:-}" in
  *detect_leaks=1*) [ -e "$driver" ] && echo "$(gcc -print-file-name=libasan.so) $driver" ;;
esac
exit 0
