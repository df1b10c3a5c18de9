# The Debian package, made by `cpack -G DEB` from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobirando)
set(CPACK_PACKAGE_VERSION ${TOBIRANDO_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tobirando developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Swipe the ball, the blocks or the mirror blocks across a small board until the ball stops on
the hole, in as few moves as the level's par. Seven packs, 818 levels, Relax and Challenge
modes, hints, stars and undo, in English and Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tobirando developers" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps; what the game only opens at run time is named here: the
# fonts its labels ask for and the opener for the store-page link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-ipafont-gothic, xdg-utils")
include(CPack)
