# `cmake --install`: the game, its assets, the desktop entry, the icons, the
# store metadata, the manual page and the licence, in the GNUInstallDirs layout,
# so that the program finds its assets wherever the prefix is (or is moved to).
# The Debian packages are made from the same rules (debian/, `make deb`).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installing never builds: the install test runs beside other tests, which read
# the asset folder a build rewrites.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tripile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The app icon is the desktop's, not the game's: it goes to the icon theme.
install(DIRECTORY ${TRIPILE_ASSET_DIR}/ DESTINATION ${TRIPILE_INSTALL_DATADIR} PATTERN App EXCLUDE)
install(DIRECTORY ${TRIPILE_ASSET_DIR}/App/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES data/${TRIPILE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${TRIPILE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/tripile.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
