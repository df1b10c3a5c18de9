# The Debian package, made by `cpack -G DEB` from the install rules. Who maintains it and where
# its home is are the TOBIRANDO_* cache variables of Install.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobirando)
set(CPACK_PACKAGE_VERSION ${TOBIRANDO_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tobirando developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle game")
# Lines stay within 80 columns once the control file indents them by one.
set(CPACK_PACKAGE_DESCRIPTION
  "Swipe the ball, the blocks or the mirror blocks across a small board until
the ball stops on the hole, in as few moves as the level's par. Six packs of
790 levels, Relax and Challenge modes, hints, stars and undo, in English and
Japanese.

The tools tobirando-solve and tobirando-levels solve any layout and list the
whole catalogue, including a seventh pack of 28 levels the menus do not offer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOBIRANDO_MAINTAINER}")
if(NOT TOBIRANDO_HOMEPAGE STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOBIRANDO_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps; what the game only opens at run time is named here: the
# fonts its labels need, and the opener for the store-page link, without which only that link
# does nothing. The Chinese texts need a font with simplified Chinese characters, which Latin
# and Japanese players can do without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-wqy-microhei")
include(CPack)
