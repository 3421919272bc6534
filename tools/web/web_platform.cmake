# The browser build's platform: the static libraries that tools/web/build-deps.sh
# made from Debian's sources, WebGL 2 for OpenGL, and the packed asset folder.
set(TRIPILE_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Libraries made by tools/web/build-deps.sh")
foreach(library SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype harfbuzz png z sqlite3)
  if(NOT EXISTS "${TRIPILE_WEB_DEPS}/lib/lib${library}.a")
    message(FATAL_ERROR "lib${library}.a is missing in ${TRIPILE_WEB_DEPS}: run tools/web/build-deps.sh (make web does)")
  endif()
endforeach()

# Every C++ unit handles exceptions (emscripten turns them off by default, and a throw would abort).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(tripile_web_platform INTERFACE)
target_include_directories(tripile_web_platform SYSTEM INTERFACE
  "${TRIPILE_WEB_DEPS}/include/SDL2" "${TRIPILE_WEB_DEPS}/include"
  # Stand-in for libepoxy, which has no web backend.
  "${CMAKE_SOURCE_DIR}/src/engine/platform/web")
# Order matters for nothing here (wasm-ld resolves archives in any order), but reads top-down.
target_link_libraries(tripile_web_platform INTERFACE
  "${TRIPILE_WEB_DEPS}/lib/libSDL2_ttf.a" "${TRIPILE_WEB_DEPS}/lib/libSDL2_image.a"
  "${TRIPILE_WEB_DEPS}/lib/libSDL2_mixer.a" "${TRIPILE_WEB_DEPS}/lib/libSDL2.a"
  "${TRIPILE_WEB_DEPS}/lib/libfreetype.a" "${TRIPILE_WEB_DEPS}/lib/libharfbuzz.a"
  "${TRIPILE_WEB_DEPS}/lib/libpng.a" "${TRIPILE_WEB_DEPS}/lib/libz.a" "${TRIPILE_WEB_DEPS}/lib/libsqlite3.a")

# GLM is headers only: Debian's copy, seen through a folder that holds nothing else
# (the host's /usr/include must stay out of a cross build).
set(TRIPILE_WEB_GLM "${CMAKE_BINARY_DIR}/glm-include")
file(MAKE_DIRECTORY "${TRIPILE_WEB_GLM}")
file(CREATE_LINK /usr/include/glm "${TRIPILE_WEB_GLM}/glm" SYMBOLIC)
target_include_directories(tripile_web_platform SYSTEM INTERFACE "${TRIPILE_WEB_GLM}")

set(TRIPILE_PLATFORM_LIBRARIES tripile_web_platform)

# The page preloads the packed assets here (tools/web/web_page.cmake).
set(TRIPILE_ASSET_DIR /assets)
