# `cpack -G DEB` (or `make deb`): a Debian package of what cmake --install
# puts in place. Its Depends are computed from the binary (dpkg-shlibdeps),
# so they name the runtime libraries only.
set(CPACK_PACKAGE_NAME zurbalikondera)
set(CPACK_PACKAGE_VENDOR "The Zurbalikondera developers")
set(CPACK_PACKAGE_CONTACT "The Zurbalikondera developers <${ZK_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "deduction game: find the computer's secret staff member")
set(CPACK_PACKAGE_DESCRIPTION
    "Twenty-eight members of a school's staff stand on the board. You and the
computer each secretly pick one; then you take turns asking yes/no questions
and fold down the faces that no longer fit. Name the computer's character
before it names yours. Six levels of computer play, question panels, a score
per level, tunes on the PC speaker and a farewell song, as the game was
played on a DOS PC. The game is in Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Screenshots go to the pictures folder it names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-user-dirs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
