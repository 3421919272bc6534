#!/bin/sh
# Runs a command on a virtual X display of its own; exit 77 (skipped) where there is no Xvfb.
# Xvfb picks a free display number itself and tells it once it takes connections
# (-displayfd), so tests started side by side never race for one, as xvfb-run -a can.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb not found: skipping $1"
  exit 77
fi
# Under the leak checker the program keeps the GL driver loaded (leak_check_preload.sh).
preload=$(sh "$(dirname "$0")/leak_check_preload.sh")
[ -n "$preload" ] && set -- env LD_PRELOAD="$preload" "$@"
display_file=$(mktemp "${TMPDIR:-/tmp}/tripile-xvfb-XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT INT TERM
# The number comes with a line end once the server is ready; it may take a while on a loaded machine.
while ! grep -q '^[0-9][0-9]*$' "$display_file" 2>/dev/null; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start"
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$display_file") "$@"
status=$?
exit "$status"
