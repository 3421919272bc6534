#!/bin/sh
# The game in a real X window, driven only by window-system input (xdotool):
# from the first scene through the consent dialog, the menu and the level
# selection into E-1, a camera drag that starts on a tile, a win by taps, the
# final dialog, the interstitial card and the stored record; the run is
# recorded and its replay must end the same. Skipped where a tool is missing.
# Usage: e2e_test.sh TRIPILE
# Runs on the display run_under_xvfb.sh gives it.
for tool in xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: the window test needs $tool, which is not installed"
    exit 77
  fi
done
# Under the leak checker run_under_xvfb.sh preloads the GL driver: only the game carries it, not the tools.
exec env -u LD_PRELOAD TRIPILE_GAME_PRELOAD="${LD_PRELOAD:-}" python3 "$(dirname "$0")/play_e1_in_a_window.py" "$1"
