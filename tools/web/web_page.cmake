# The browser build's page, in ${CMAKE_BINARY_DIR}/site: the game as
# tripile.js + tripile.wasm, the packed assets (the desktop build's made
# phone-sized, fonts cut to the game's characters) as tripile-data.js +
# tripile.data for the menu and tripile-more.data for play, the page, the app
# manifest and icons, the service worker, and compressed copies of it all.
set(TRIPILE_NATIVE_ASSETS "" CACHE PATH "The desktop build's asset folder, baked")
if(NOT EXISTS "${TRIPILE_NATIVE_ASSETS}/LevelTab")
  message(FATAL_ERROR "TRIPILE_NATIVE_ASSETS must name a baked asset folder (make web passes build/assets)")
endif()

set(TRIPILE_WEB_SITE "${CMAKE_BINARY_DIR}/site")
set(TRIPILE_WEB_SOURCE "${CMAKE_SOURCE_DIR}/src/app/web")
set(TRIPILE_WEB_TOOLS "${CMAKE_SOURCE_DIR}/tools/web")
set(TRIPILE_WEB_JOBS 6 CACHE STRING "Parallel jobs of the asset steps")

target_sources(tripile PRIVATE "${TRIPILE_WEB_SOURCE}/page_test_bridge.cpp")
set_target_properties(tripile PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TRIPILE_WEB_SITE}")
target_link_options(tripile PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # Our own SDL2 needs these from emscripten's JavaScript library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TRIPILE_WEB_TOOLS}/library-functions.txt"
  --pre-js "${TRIPILE_WEB_SOURCE}/tripile-pre.js")
set_property(TARGET tripile APPEND PROPERTY LINK_DEPENDS
  "${TRIPILE_WEB_SOURCE}/tripile-pre.js" "${TRIPILE_WEB_TOOLS}/library-functions.txt")

# The web asset folder and its package. Re-made when the baked art, the level
# texts, the game's strings and translations (the fonts' characters) or the steps change.
file(GLOB_RECURSE TRIPILE_WEB_ASSET_INPUTS CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/*" "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h"
  "${CMAKE_SOURCE_DIR}/po/*.po")
set(TRIPILE_WEB_ASSETS "${CMAKE_BINARY_DIR}/assets")
set(TRIPILE_WEB_PACKED "${TRIPILE_WEB_SITE}/tripile.data" "${TRIPILE_WEB_SITE}/tripile-data.js"
    "${TRIPILE_WEB_SITE}/tripile-more.data" "${TRIPILE_WEB_SITE}/tripile-more.json" "${TRIPILE_WEB_SITE}/tripile-icon.png")
add_custom_command(
  OUTPUT ${TRIPILE_WEB_PACKED}
  COMMAND "${TRIPILE_WEB_TOOLS}/pack-assets.sh" "${TRIPILE_NATIVE_ASSETS}" "${TRIPILE_WEB_ASSETS}"
          "${TRIPILE_WEB_SITE}" "${TRIPILE_WEB_JOBS}"
  DEPENDS ${TRIPILE_WEB_ASSET_INPUTS} "${TRIPILE_NATIVE_ASSETS}/../tripile_bake.stamp"
          "${TRIPILE_WEB_TOOLS}/pack-assets.sh" "${TRIPILE_WEB_TOOLS}/phone_pictures.py"
          "${TRIPILE_WEB_TOOLS}/game_glyphs.py" "${TRIPILE_WEB_TOOLS}/split_assets.py"
  COMMENT "Packing the web assets (phone-sized pictures, fonts cut to the game's characters, menu first)"
  VERBATIM)

add_custom_command(
  OUTPUT "${TRIPILE_WEB_SITE}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${TRIPILE_WEB_SOURCE}/index.html" "${TRIPILE_WEB_SITE}/index.html"
  DEPENDS "${TRIPILE_WEB_SOURCE}/index.html"
  VERBATIM)

# The licence texts travel with the site, as they do with the packages.
add_custom_command(
  OUTPUT "${TRIPILE_WEB_SITE}/LICENSE.txt"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/LICENSE" "${TRIPILE_WEB_SITE}/LICENSE.txt"
  DEPENDS "${CMAKE_SOURCE_DIR}/LICENSE"
  VERBATIM)

# Icons, the app manifest, the service worker of this build, the progress bar's
# sizes and the compressed copies: made last, from every other file.
add_custom_command(
  OUTPUT "${TRIPILE_WEB_SITE}/sw.js" "${TRIPILE_WEB_SITE}/tripile-files.json" "${TRIPILE_WEB_SITE}/tripile.webmanifest"
  COMMAND /usr/bin/python3 "${TRIPILE_WEB_TOOLS}/site_files.py" "${TRIPILE_WEB_SITE}" "${TRIPILE_WEB_SOURCE}/sw.js"
  DEPENDS tripile ${TRIPILE_WEB_PACKED} "${TRIPILE_WEB_SITE}/index.html" "${TRIPILE_WEB_SITE}/LICENSE.txt"
          "${TRIPILE_WEB_SOURCE}/sw.js"
          "${TRIPILE_WEB_TOOLS}/site_files.py"
  COMMENT "Finishing the web site (manifest, service worker, compressed copies)"
  VERBATIM)

add_custom_target(tripile_web_page ALL DEPENDS "${TRIPILE_WEB_SITE}/sw.js")
