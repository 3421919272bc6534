#!/bin/sh
# The game's window on a 1366x768 screen and a 1920x1080 one, each an Xvfb of
# its own: it fits, carries its launcher's class and an icon, and reopens where
# it was left (window_place.py). Skipped where a tool is missing.
# Usage: window_place_test.sh TRIPILE DESKTOP_ENTRY
for tool in Xvfb xdotool xprop python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: the window test needs $tool, which is not installed"
    exit 77
  fi
done
# Under the leak checker the game (and only the game) keeps the GL driver loaded.
TRIPILE_GAME_PRELOAD=$(sh "$(dirname "$0")/../engine_render/leak_check_preload.sh") \
  exec python3 "$(dirname "$0")/window_place.py" "$@"
