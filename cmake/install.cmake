# Installing the game like any Linux game: the program in bin/, its data in share/netkafe/data, the
# desktop entry, the icon and the AppStream metadata where desktops and software centres look for
# them, the README in share/doc/netkafe; and a Debian package of the same through CPack
# (scripts/package.sh).
include(GNUInstallDirs)

# --- Where the program finds its data (src/platform/app/app_services.cpp) -------------------------
# Installed: beside itself, so an install moved whole (DESTDIR, another prefix) still works.
file(RELATIVE_PATH NK_INSTALL_DATA_RELATIVE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/netkafe/data)
if(TARGET nk_platform_app)
  target_compile_definitions(nk_platform_app PRIVATE NK_INSTALL_DATA_RELATIVE="${NK_INSTALL_DATA_RELATIVE}")
endif()
# In a build tree: the marker at its top names the source tree's data, relative to the marker, so
# every program run from the tree (the game, tests, benchmarks) finds it and a checkout moved with
# its build folder still does. A program installed or copied elsewhere has no marker above it.
file(RELATIVE_PATH nk_marker_data ${PROJECT_BINARY_DIR} ${NK_SOURCE_DATA_DIR})
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/netkafe-build-tree.txt CONTENT "${nk_marker_data}\n")

# --- What is installed ----------------------------------------------------------------------------
# One program: `netkafe` opens the window and runs headless with --headless, so netkafe-headless
# (the same game without SDL) is left out; it stands in only for a build without the desktop.
if(TARGET netkafe)
  set(NK_INSTALLED_PROGRAM netkafe)
else()
  set(NK_INSTALLED_PROGRAM netkafe-headless)
endif()
install(TARGETS ${NK_INSTALLED_PROGRAM} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NK_SOURCE_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/netkafe/data)

# AppStream names the file after the component's id.
set(NK_METAINFO_FILE io.github.netkafe.netkafe.metainfo.xml)
if(TARGET netkafe)
  install(FILES ${PROJECT_SOURCE_DIR}/apps/desktop/netkafe.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${NK_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  get_target_property(nk_icon_dir netkafe_icons NK_ICON_DIR)
  install(DIRECTORY ${nk_icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence goes along when the tree has one, under whichever usual name.
file(GLOB nk_licence_files CONFIGURE_DEPENDS LIST_DIRECTORIES false
     ${PROJECT_SOURCE_DIR}/LICENSE* ${PROJECT_SOURCE_DIR}/LICENCE* ${PROJECT_SOURCE_DIR}/COPYING*)
if(nk_licence_files)
  install(FILES ${nk_licence_files} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# --- The Debian package (cpack -G DEB) -----------------------------------------------------------
set(CPACK_PACKAGE_NAME netkafe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "netkafe developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person game: run a small neighbourhood internet café")
set(CPACK_PACKAGE_DESCRIPTION
    "You run a small neighbourhood internet café (a warnet): buy PC parts and furniture, carry them in,
build computer sets, open the café, accept your customers' billing packages on the operator's
screen and get paid, and keep order through power cuts, outages and rowdy visitors.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them; and what it loads at run time,
# which that scan cannot see: OpenGL (through libepoxy and SDL) and the UI's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET netkafe)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
endif()
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/fuzz/corpus-run/")
include(CPack)
