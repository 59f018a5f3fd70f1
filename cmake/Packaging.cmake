# Installing the game and its Debian package.
#
# `cmake --install` (the Makefile's `make install PREFIX=...`) lays it out as a desktop expects: the client
# and the server in bin/, their packaged data under share/tuvra/ (found by the programs at
# ../share/tuvra from their own folder), the desktop entry and its icon. `cpack` (`make package`) makes a
# .deb of the same files under /usr.

install(FILES ${PROJECT_SOURCE_DIR}/packaging/tuvra.desktop DESTINATION share/applications)

# The package's changelog, gzip -9n as Debian keeps them (no name or time inside: the same text gives the
# same bytes). Its newest entry names the version being built, so a new version comes with its entry.
set(_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog})
file(STRINGS ${_changelog} _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^tuvra \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its first entry is not for version ${PROJECT_VERSION}: ${_changelog_top}")
endif()
set(_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT ${_changelog_gz}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${_changelog} ${_changelog_gz}
  COMMAND gzip -9nf ${_changelog_gz}
  DEPENDS ${_changelog}
  VERBATIM)
add_custom_target(tuvra_package_changelog ALL DEPENDS ${_changelog_gz}.gz)
install(FILES ${_changelog_gz}.gz DESTINATION share/doc/tuvra)

# Folders made by the install are readable by everyone whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tuvra)
set(CPACK_PACKAGE_VENDOR "Tuvra")
set(CPACK_PACKAGE_CONTACT "Tuvra developers <tuvra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "online role-playing game: desktop client and local server")
# One line of the control file's extended description each (dpkg and apt show them as they are; a line
# past 80 columns wraps in a terminal).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The desktop client of Tuvra, an online role-playing game with a\n"
       "Russian-language interface, and a local game server (tuvra-server) to play\n"
       "it against.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; these are the ones they open at run time:
# libGL and libEGL (through libepoxy and the UI's GL loader) and the interface's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, ca-certificates")
# zstd: a tenth of gzip's time on a Debug build's programs (Debian 12's dpkg reads it). The programs go in
# without their debug sections (a Debug build's are hundreds of megabytes).
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_STRIP_FILES ON)
include(CPack)
