# make package: a Debian package with CPack, installed as Debian's games are. Configure with
# -DCMAKE_INSTALL_PREFIX=/usr -DKOBANZA_GAMES_LAYOUT=ON (the Makefile's package target does).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kobanza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kobanza developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile picture puzzle against the clock")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kobanza is a sliding-tile puzzle: a 4x4 board holds fifteen numbered parts of
a seaside picture and one gap. Step the cursor with the arrow keys or a
joystick, slide the selected tile into the gap and race the clock back to the
ordered picture. The five best times are kept for each player.
.
All texts of the game are in Japanese.")
set(CPACK_PACKAGE_CONTACT "${KOBANZA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOBANZA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KOBANZA_HOMEPAGE}")
# The runtime libraries come from dpkg-shlibdeps; the game's texts need the faces its layout was
# measured in: the Japanese one (another lets the title's columns drift) and, for English, DejaVu
# Sans Condensed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-horai-umefont, fonts-dejavu-extra")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
