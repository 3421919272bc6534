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
/usr/bin/python3 "$root/tools/web/game_glyphs.py" "$root/src" >"$glyphs"
mkdir -p "$assets/Fonts"
# Face 3 of the CJK collections is Traditional Chinese, the game's Chinese.
for weight in Regular Bold; do
  pyftsubset "/usr/share/fonts/opentype/noto/NotoSansCJK-$weight.ttc" --font-number=3 --text-file="$glyphs" \
    --layout-features='*' --output-file="$assets/Fonts/NotoSansCJK-$weight.otf"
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
