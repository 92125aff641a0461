# Installing the app: `cmake --install BUILD --prefix PREFIX` lays out the
# program, its pictures, the desktop entry, the icons, the AppStream
# metadata and the manual page the way Linux desktops look for them; `cpack`
# in the build folder turns the same layout into a Debian package. The
# program finds its pictures beside itself (a build folder) or in
# PREFIX/share/quorvel-tools (an installed copy), so either runs from any
# folder.
include(GNUInstallDirs)

set(QT_APP_ID org.quorveltools.QuorvelTools)
set(QT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QT_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

configure_file(${QT_PACKAGING_DIR}/${QT_APP_ID}.metainfo.xml ${QT_PACKAGING_OUT}/${QT_APP_ID}.metainfo.xml @ONLY)
configure_file(${QT_PACKAGING_DIR}/quorvel-tools.1 ${QT_PACKAGING_OUT}/quorvel-tools.1 @ONLY)
configure_file(${QT_PACKAGING_DIR}/changelog ${QT_PACKAGING_OUT}/changelog @ONLY)

# Debian keeps manual pages and change logs compressed, without time stamps,
# so the same sources always give the same package.
set(qt_compressed ${QT_PACKAGING_OUT}/quorvel-tools.1.gz ${QT_PACKAGING_OUT}/changelog.gz)
add_custom_command(
  OUTPUT ${qt_compressed}
  COMMAND gzip -9nkf ${QT_PACKAGING_OUT}/quorvel-tools.1 ${QT_PACKAGING_OUT}/changelog
  DEPENDS ${QT_PACKAGING_OUT}/quorvel-tools.1 ${QT_PACKAGING_OUT}/changelog
  VERBATIM)
add_custom_target(qt_packaging_files ALL DEPENDS ${qt_compressed})

install(TARGETS quorvel-tools RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QT_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel-tools/resources
        PATTERN ".assetgen-stamp" EXCLUDE)
install(FILES ${QT_PACKAGING_DIR}/${QT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QT_PACKAGING_OUT}/${QT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES "${QT_RESOURCES_DIR}/App/Quorvel Tools ${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QT_APP_ID}.png)
endforeach()
install(FILES ${QT_PACKAGING_OUT}/quorvel-tools.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QT_PACKAGING_DIR}/copyright ${QT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-tools)
set(CPACK_PACKAGE_VENDOR "Quorvel Tools developers")
set(CPACK_PACKAGE_CONTACT "Quorvel Tools developers <support@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "world planner, outfit designer and calculators for Quorvel")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Planning companion for the 2D sandbox game Quorvel: a world planner for the\n"
       "game's blocks, backgrounds, props, specials, wiring and custom pictures on an\n"
       "80 x 60 grid, with brushes, selections, undo, search, statistics, hot keys,\n"
       "automatic saves with restore points and picture export; an outfit designer\n"
       "that dresses a character by the game's rules; and two calculators for the\n"
       "game's economy.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from what the program links (dpkg-shlibdeps); the font
# is opened by path and the opener of addresses is run by name, so those two
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
