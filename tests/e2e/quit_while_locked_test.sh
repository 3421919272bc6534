#!/bin/sh
# A window run under Xvfb whose store another program holds across the quit
# (quit_while_locked.py), on the display run_under_xvfb.sh gives it. Skipped where a tool is missing.
# Usage: quit_while_locked_test.sh TRIPILE LOCK_HOLDER SHOT_FOLDER
for tool in python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: the test needs $tool, which is not installed"
    exit 77
  fi
done
# Under the leak checker run_under_xvfb.sh preloads the GL driver: only the game carries it, not the tools.
exec env -u LD_PRELOAD TRIPILE_GAME_PRELOAD="${LD_PRELOAD:-}" python3 "$(dirname "$0")/quit_while_locked.py" "$1" "$2" "$3"
