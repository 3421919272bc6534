# `cmake --install` and `cpack`: the game, its assets, the desktop entry, the
# icons and the store metadata, laid out so that the program finds its assets
# at ../share/tripile wherever the prefix is (or is moved to).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(TRIPILE_APP_ID io.github.tripile.Tripile)
# Installing and packaging never build (`make deb` builds first): the package
# test runs cpack beside other tests, which read the asset folder a build rewrites.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tripile RUNTIME DESTINATION bin)
# The app icon is the desktop's, not the game's: it goes to the icon theme.
install(DIRECTORY ${TRIPILE_ASSET_DIR}/ DESTINATION share/tripile PATTERN App EXCLUDE)
install(DIRECTORY ${TRIPILE_ASSET_DIR}/App/hicolor DESTINATION share/icons)
install(FILES data/${TRIPILE_APP_ID}.desktop DESTINATION share/applications)
install(FILES data/${TRIPILE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# `make deb`: a Debian package. The shared libraries' packages come from
# dpkg-shlibdeps (deb_depends.cmake.in); the fonts and the GL library are
# loaded at run time, so they are named here.
set(TRIPILE_PACKAGE_CONTACT "Tripile developers <tripile@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tripile)
set(CPACK_PACKAGE_VENDOR "Tripile developers")
set(CPACK_PACKAGE_CONTACT ${TRIPILE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tile-matching puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
"Piles of cube tiles float in front of you; each tile carries one of 34 faces,
drawn as mahjong tiles, fruit or plants. Turn the pile, take a tile that
nothing hides, and it flies into a tray of six slots. Three equal faces in the
tray match and leave. Clear every tile to win; fill the tray without a triple
and the level is lost. 180 easy and 180 hard levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tripile/tripile")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji, libgl1")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deb_depends.cmake INPUT cmake/deb_depends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/deb_depends.cmake)
include(CPack)
