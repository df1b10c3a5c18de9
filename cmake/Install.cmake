# Install rules: the game with its two puzzle tools, its pictures and sounds, their manual
# pages, and what a Linux desktop needs to list and start it (desktop entry, icons, AppStream
# metadata), laid out as a distribution lays out a game.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the metadata and the icon.
set(TOBIRANDO_APP_ID io.github.tobirando.Tobirando)
set(TOBIRANDO_VERSION ${PROJECT_VERSION})

# Who ships the package and where players find it: a packager sets these. The maintainer's
# default is a placeholder that says so (the .invalid domain can never deliver mail) rather than
# a made-up person; the addresses are left out of the package and its metadata while unset.
set(TOBIRANDO_MAINTAINER "Maintainer Not Set <maintainer-not-set@tobirando.invalid>"
  CACHE STRING "Maintainer of the Debian package and signer of its changelog: Name <address>")
set(TOBIRANDO_HOMEPAGE "" CACHE STRING "The game's home page (https://...); none when empty")
set(TOBIRANDO_BUG_TRACKER "" CACHE STRING "Where players report bugs (https://...); none when empty")
set(TOBIRANDO_SCREENSHOTS_URL "" CACHE STRING
  "Web folder holding the pictures of docs/screens, for the metadata's screenshots; none when empty")
if(TOBIRANDO_MAINTAINER MATCHES "\\.invalid>")
  message(STATUS "Package maintainer is the placeholder \"${TOBIRANDO_MAINTAINER}\"; "
    "a packager sets TOBIRANDO_MAINTAINER (and TOBIRANDO_HOMEPAGE, TOBIRANDO_BUG_TRACKER, "
    "TOBIRANDO_SCREENSHOTS_URL)")
endif()

# Distributions keep games in games/ beside bin/. The game looks for its pictures and sounds in
# ../share/<its own name>, counted from the folder of its executable, so the installed tree
# works from any prefix and after being moved. Only the copy in the build folder may borrow the
# source tree's resources instead.
set(TOBIRANDO_INSTALL_GAMESDIR games CACHE STRING
  "Folder of the game and its tools, relative to the install prefix")
target_compile_definitions(tobirando PRIVATE TOBIRANDO_BUILD_DIR="$<TARGET_FILE_DIR:tobirando>")
file(RELATIVE_PATH tobirando_data_from_bin ${CMAKE_INSTALL_PREFIX}/${TOBIRANDO_INSTALL_GAMESDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/tobirando)
if(NOT tobirando_data_from_bin STREQUAL "../share/tobirando")
  message(WARNING "The installed game looks for its resources in ../share/tobirando beside its "
    "games folder, but TOBIRANDO_INSTALL_GAMESDIR and CMAKE_INSTALL_DATADIR put them at "
    "${tobirando_data_from_bin}; it will not start.")
endif()

set(tobirando_programs tobirando tobirando-levels tobirando-solve)
foreach(program ${tobirando_programs})
  target_compile_definitions(${program} PRIVATE TOBIRANDO_VERSION="${TOBIRANDO_VERSION}")
endforeach()
install(TARGETS ${tobirando_programs} RUNTIME DESTINATION ${TOBIRANDO_INSTALL_GAMESDIR})
# A stripped install (the package's) also drops the compilers' version notes, as a
# distribution's own strip step does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${tobirando_programs})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TOBIRANDO_INSTALL_GAMESDIR}/\${program}\"
        RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"objcopy could not strip the notes of \${program}\")
      endif()
    endforeach()
  endif()")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/images ${CMAKE_SOURCE_DIR}/resources/sound
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tobirando)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(SOURCE ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in)
set(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml)
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
install(FILES ${OUTPUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme: the game's own 256 px icon plus the smaller sizes drawn for menus and docks.
install(FILES ${CMAKE_SOURCE_DIR}/resources/images/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${TOBIRANDO_APP_ID}.png)
foreach(px 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/icon-${px}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
    RENAME ${TOBIRANDO_APP_ID}.png)
endforeach()

# Manual pages, section 6 (games), written as scdoc in packaging/man and built to roff here.
find_program(SCDOC scdoc REQUIRED DOC "scdoc, which turns packaging/man/*.scd into manual pages")
find_program(GZIP gzip REQUIRED)
set(tobirando_man_pages)
foreach(program ${tobirando_programs})
  set(source ${CMAKE_SOURCE_DIR}/packaging/man/${program}.6.scd)
  set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.6)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${SCDOC} -DGZIP=${GZIP} -DSOURCE=${source} -DPAGE=${page}
            -DVERSION=${TOBIRANDO_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    COMMENT "Manual page ${program}(6)" VERBATIM)
  list(APPEND tobirando_man_pages ${page} ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
add_custom_target(man-pages ALL DEPENDS ${tobirando_man_pages})

# What Debian asks of every package's doc folder: the copyright file and, for a package made
# here rather than from an upstream release, the changelog.
set(tobirando_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tobirando)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
  @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP} -9nf --keep ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${tobirando_doc_dir})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
