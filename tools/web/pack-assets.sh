#!/usr/bin/env bash
# Makes the browser build's asset folder from the desktop build's baked one and
# packs it for the page: pictures at phone size, fonts cut down to the
# characters the game writes, sounds in ADPCM, everything else as it is; what
# the menu needs in one package, the levels and tile pictures in another.
#
#   tools/web/pack-assets.sh BAKED_ASSETS WEB_ASSETS SITE [JOBS]
set -euo pipefail
baked=$1 assets=$2 site=$3 jobs=${4:-6}
root=$(cd "$(dirname "$0")/../.." && pwd)
export NODE_PATH=/usr/share/nodejs

rm -rf "$assets"
mkdir -p "$(dirname "$assets")" "$site"
cp -r "$baked" "$assets"
# The desktop icon serves as the page's.
mv "$assets/App/tripile.png" "$site/tripile-icon.png"
rm -rf "$assets/App"
/usr/bin/python3 "$root/tools/web/phone_pictures.py" "$assets" "$jobs"

glyphs=$(mktemp)
trap 'rm -f "$glyphs"' EXIT
/usr/bin/python3 "$root/tools/web/game_glyphs.py" "$root/src" "$root/po" >"$glyphs"
mkdir -p "$assets/Fonts"
# Each script of Chinese from its own face of the CJK collections (2 Simplified,
# 3 Traditional), as src/engine/platform/text_fonts.cpp names them.
for weight in Regular Bold; do
  for face in sc:2 tc:3; do
    pyftsubset "/usr/share/fonts/opentype/noto/NotoSansCJK-$weight.ttc" --font-number="${face#*:}" \
      --text-file="$glyphs" --layout-features='*' --output-file="$assets/Fonts/NotoSansCJK${face%:*}-$weight.otf"
  done
done
pyftsubset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf --text-file="$glyphs" \
  --output-file="$assets/Fonts/NotoColorEmoji.ttf"

# Sounds in IMA ADPCM: a quarter of the size, and SDL reads them as any WAV.
for sound in "$assets"/Audio/*.wav; do
  sox "$sound" -e ima-adpcm "$sound.adpcm.wav" && mv "$sound.adpcm.wav" "$sound"
done

# What the menu needs comes first; the levels and the tile pictures follow once the game runs.
start=$(dirname "$assets")/start-assets
/usr/bin/python3 "$root/tools/web/split_assets.py" "$assets" "$root/src" "$start" "$site/tripile-more.data" \
  "$site/tripile-more.json"
# Left unpacked: the server compresses (tools/web/serve.py; a real host as the README says).
/usr/bin/python3 /usr/share/emscripten/tools/file_packager.py "$site/tripile.data" --preload "$start@/assets" \
  --js-output="$site/tripile-data.js" --no-node
