#!/usr/bin/env bash
# Builds the C libraries of the browser build with Debian's emscripten, from
# Debian's own source packages: zlib, libpng, FreeType (with HarfBuzz),
# HarfBuzz, SDL2, SDL2_image (PNG), SDL2_mixer (WAV), SDL2_ttf (FreeType +
# HarfBuzz) and SQLite. Static libraries and headers land in OUT/prefix; each
# library is built once (a stamp records it), so later runs take no time and
# need no network.
#
#   tools/web/build-deps.sh OUT [JOBS]
set -euo pipefail

OUT=$(realpath -m "${1:?usage: build-deps.sh OUT [JOBS]}")
JOBS=${2:-6}
SRC=$OUT/src
OBJ=$OUT/obj
PREFIX=$OUT/prefix
STAMPS=$OUT/stamps
mkdir -p "$SRC" "$OBJ" "$PREFIX/include" "$PREFIX/lib" "$STAMPS"

# Debian's emscripten runs its JavaScript parts with the machine's node, which
# must find Debian's acorn and friends.
export NODE_PATH=/usr/share/nodejs
CFLAGS_WEB=(-O2 -fno-exceptions)

log() { echo "web deps: $*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Source packages need deb-src entries; add them beside the deb entries once.
ensure_deb_src() {
  if [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ]; then return; fi
  local list=/etc/apt/sources.list.d/tripile-deb-src.sources tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$list" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[ a-z-]*deb/ && /URIs:[^\n]*debian/ { print }' "$f" |
      sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list >"$tmp.list"
    [ -s "$tmp.list" ] && as_root cp "$tmp.list" /etc/apt/sources.list.d/tripile-deb-src.list
    rm -f "$tmp.list"
  fi
  log "adding deb-src entries ($list)"
  as_root cp "$tmp" "$list"
  as_root chmod 644 "$list"
  rm -f "$tmp"
  as_root apt-get update -qq
}

# The unpacked source folder of Debian source package $1, fetched on first use.
# A security update's files may be gone from the mirror: then the release's own.
source_dir() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    (cd "$SRC" && { apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source -qq "$pkg/$codename" >/dev/null; })
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "web deps: no source for $pkg" >&2; exit 1; }
  echo "$dir"
}

# Compiles the C or C++ files listed on stdin into OBJ/$1 with the flags given,
# JOBS at a time, and archives them as PREFIX/lib/lib$1.a.
compile_archive() {
  local name=$1; shift
  local dir=$OBJ/$name
  rm -rf "$dir"; mkdir -p "$dir"
  local i=0
  while read -r file; do
    i=$((i + 1))
    printf '%s\0%s\0' "$file" "$dir/$i-$(basename "${file%.*}").o"
  done | FLAGS="$*" xargs -0 -r -n 2 -P "$JOBS" sh -c \
    'case "$0" in *.cc) c=em++ ;; *) c=emcc ;; esac; exec $c $FLAGS -c "$0" -o "$1"'
  rm -f "$PREFIX/lib/lib$name.a"
  emar rcs "$PREFIX/lib/lib$name.a" "$dir"/*.o
}

# Runs build step $1 (a function) unless its stamp says it was done.
step() {
  local name=$1
  [ -f "$STAMPS/$name" ] && return
  log "building $name"
  local start=$SECONDS
  "build_$name"
  log "built $name in $((SECONDS - start)) s"
  touch "$STAMPS/$name"
}

build_zlib() {
  local s; s=$(source_dir zlib)
  (cd "$s" && ls adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c | sed "s|^|$s/|") | compile_archive z "${CFLAGS_WEB[@]}" -DHAVE_UNISTD_H -DHAVE_STDARG_H
  cp "$s/zlib.h" "$s/zconf.h" "$PREFIX/include/"
}

build_png() {
  local s; s=$(source_dir libpng1.6)
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  (cd "$s" && ls png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
    pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c | sed "s|^|$s/|") |
    compile_archive png "${CFLAGS_WEB[@]}" -I"$PREFIX/include" -I"$s"
  cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$PREFIX/include/"
}

# HarfBuzz needs only FreeType's headers, so it comes first and FreeType is
# then built once, with HarfBuzz, as Debian builds it.
build_harfbuzz() {
  local s ft; s=$(source_dir harfbuzz); ft=$(source_dir freetype)
  sed -n 's/^#include "\(.*\.cc\)"/\1/p' "$s/src/harfbuzz.cc" | sed "s|^|$s/src/|" |
    compile_archive harfbuzz "${CFLAGS_WEB[@]}" -std=c++11 -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$ft/include"
  mkdir -p "$PREFIX/include/harfbuzz"
  cp "$s"/src/hb.h "$s"/src/hb-*.h "$PREFIX/include/harfbuzz/"
}

build_freetype() {
  local s; s=$(source_dir freetype)
  {
    sed -n '/^set(BASE_SRCS/,/^)/p' "$s/CMakeLists.txt" | grep -o 'src/[a-z0-9_/]*\.c' | grep -v bzip2
    echo src/base/ftsystem.c
    echo src/base/ftdebug.c
  } | sed "s|^|$s/|" |
    compile_archive freetype "${CFLAGS_WEB[@]}" -DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_USE_PNG \
      -DFT_CONFIG_OPTION_SYSTEM_ZLIB -DFT_CONFIG_OPTION_USE_HARFBUZZ \
      -I"$s/include" -I"$PREFIX/include" -I"$PREFIX/include/harfbuzz"
  mkdir -p "$PREFIX/include/freetype2"
  cp -r "$s/include/ft2build.h" "$s/include/freetype" "$PREFIX/include/freetype2/"
}

# SDL2's own emscripten configuration header stands in for its (slow) CMake
# configure; every source of the drivers that header enables is compiled.
build_sdl2() {
  local s; s=$(source_dir libsdl2)
  local dirs=(src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
    src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick src/joystick/emscripten
    src/libm src/loadso/dlopen src/locale src/locale/emscripten src/misc src/misc/emscripten src/power
    src/power/emscripten src/render src/render/opengles2 src/render/software src/sensor src/sensor/dummy src/stdlib
    src/thread src/thread/generic src/timer src/timer/unix src/video src/video/emscripten src/video/yuv2rgb)
  for d in "${dirs[@]}"; do ls "$s/$d"/*.c; done |
    compile_archive SDL2 "${CFLAGS_WEB[@]}" -I"$s/include" -I"$s/src/video/khronos"
  mkdir -p "$PREFIX/include/SDL2"
  cp "$s"/include/*.h "$PREFIX/include/SDL2/"
  cp "$s/include/SDL_config_emscripten.h" "$PREFIX/include/SDL2/SDL_config.h"
}

build_sdl2_image() {
  local s; s=$(source_dir libsdl2-image)
  ls "$s"/IMG*.c | compile_archive SDL2_image "${CFLAGS_WEB[@]}" -DLOAD_PNG -DSDL_IMAGE_SAVE_PNG=1 \
    -I"$PREFIX/include" -I"$PREFIX/include/SDL2"
  cp "$s/SDL_image.h" "$PREFIX/include/SDL2/"
}

build_sdl2_mixer() {
  local s; s=$(source_dir libsdl2-mixer)
  { ls "$s"/src/*.c; ls "$s"/src/codecs/load_*.c "$s"/src/codecs/mp3utils.c "$s"/src/codecs/music_wav.c; } |
    compile_archive SDL2_mixer "${CFLAGS_WEB[@]}" -DMUSIC_WAV -I"$s/include" -I"$s/src" -I"$s/src/codecs" \
      -I"$PREFIX/include/SDL2"
  cp "$s/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}

build_sdl2_ttf() {
  local s; s=$(source_dir libsdl2-ttf)
  echo "$s/SDL_ttf.c" | compile_archive SDL2_ttf "${CFLAGS_WEB[@]}" -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" \
    -I"$PREFIX/include/freetype2" -I"$PREFIX/include/harfbuzz"
  cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
}

# Debian's SQLite source has no amalgamation: a native configure makes it.
build_sqlite() {
  local s; s=$(source_dir sqlite3)
  local native=$OBJ/sqlite-native
  mkdir -p "$native"
  (cd "$native" && "$s/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  echo "$native/sqlite3.c" | compile_archive sqlite3 "${CFLAGS_WEB[@]}" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  cp "$native/sqlite3.h" "$PREFIX/include/"
}

# Every source is fetched first, one at a time (apt does not run twice at once);
# SQLite, one big file that compiles on one core, then builds beside the rest.
for pkg in zlib libpng1.6 harfbuzz freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf sqlite3; do
  source_dir "$pkg" >/dev/null
done
step sqlite &
sqlite_job=$!
step zlib
step png
step harfbuzz
step freetype
step sdl2
step sdl2_image
step sdl2_mixer
step sdl2_ttf
wait "$sqlite_job"
log "ready in $PREFIX"
