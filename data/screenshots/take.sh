#!/bin/sh
# Retakes the store screenshots (data/screenshots/*.png) with the game's own
# --screenshot under a virtual display: sh data/screenshots/take.sh [build/tripile]
set -eu
cd "$(dirname "$0")"
game=$(realpath "${1:-../../build/tripile}")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {
  name=$1
  shift
  rm -rf "$data/prefs"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data "$data/prefs" --size 720x1280 "$@" --screenshot "$name.png" >/dev/null 2>&1
  echo "$name.png"
}
shot play --scene MainGame --diff 0 --level 20 --seed 3 --autoplay --frames 400
shot fruit --scene MainGame1 --style 1 --diff 0 --level 8 --seed 3 --frames 300
shot menu --scene Menu --frames 90
shot levels --scene LevelChallenge --frames 90
