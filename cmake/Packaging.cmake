# The Debian package (cpack -G DEB): the three programs, the shipped files,
# the manual pages and the user's documents under /usr, with the package
# dependencies worked out from the libraries the programs link.

# The package's maintainer, in its control file and its change log.
set(FERROVEX_MAINTAINER "Ferrovex developers <ferrovex@example.org>")

# The user's documents (docs/*.md, looked for again at every build) and the
# package's change log go with the programs.
file(GLOB FERROVEX_DOCS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/docs/*.md")
install(FILES ${FERROVEX_DOCS} DESTINATION "${CMAKE_INSTALL_DOCDIR}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in" "${CMAKE_BINARY_DIR}/packaging/changelog.Debian"
               @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz"
  COMMAND gzip -9nkf "${CMAKE_BINARY_DIR}/packaging/changelog.Debian"
  DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog.Debian"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The status line's "Hilight" is the program's own message text.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME ferrovex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferrovex)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${FERROVEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file transfer between a PC and a System/36, System/38 or AS/400")
# The long description as the control file shows it: lines of at most 72
# characters, one per list item.
set(CPACK_PACKAGE_DESCRIPTION
    "Ferrovex moves data between PC files and a midrange host through a"
    "display session of a resident 5250 emulator: host views and library"
    "members are downloaded into PC files in eight formats and uploaded back,"
    "transfer specifications are kept in files and run in batches from the"
    "command line with a run log, and host views are browsed and edited in an"
    "80 x 25 text interface."
    "The package holds ferrovex, the emulator emu5250 with its simulated host"
    "over a SQLite database, the database tool hostsim_db, the sign-on"
    "descriptions, keyboard file, help file and a demonstration batch.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "\n" CPACK_PACKAGE_DESCRIPTION)
# Whatever prefix the build was configured with, a Debian package installs
# under /usr; a program finds its files relative to its own directory.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS sqlite3)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
