# Install rules: the game with its two puzzle tools, its pictures and sounds, their manual
# pages, and what a Linux desktop needs to list and start it (desktop entry, icons, AppStream
# metadata), laid out as a distribution lays out a game.
include(GNUInstallDirs)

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

# Distributions keep games in games/ beside bin/; any other prefix (/usr/local, /opt/..., a
# player's ~/.local) has only bin/ on the PATH, so the programs go there. The choice is made
# when installing, as `cmake --install --prefix` may name another prefix than the build did;
# TOBIRANDO_INSTALL_PROGRAMSDIR, when set, overrides it. The game looks for its pictures and sounds
# in ../share/<its own name>, counted from the folder of its executable, so the installed tree
# works from any prefix and after being moved. Only the copy in the build folder may borrow the
# source tree's resources instead.
set(TOBIRANDO_INSTALL_PROGRAMSDIR "" CACHE STRING
  "Folder of the game and its tools, relative to the install prefix (empty: games under /usr, bin elsewhere)")
target_compile_definitions(tobirando PRIVATE TOBIRANDO_BUILD_DIR="$<TARGET_FILE_DIR:tobirando>")
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "The installed game looks for its resources in ../share/tobirando/resources beside its "
    "programs, but CMAKE_INSTALL_DATADIR puts them in ${CMAKE_INSTALL_DATADIR}; it will not start.")
endif()
# The folder the programs go to, for a prefix: what the tests expect of their scratch prefix.
function(tobirando_programs_dir out prefix)
  if(NOT TOBIRANDO_INSTALL_PROGRAMSDIR STREQUAL "")
    set(${out} ${TOBIRANDO_INSTALL_PROGRAMSDIR} PARENT_SCOPE)
  elseif(prefix STREQUAL "/usr")
    set(${out} games PARENT_SCOPE)
  else()
    set(${out} bin PARENT_SCOPE)
  endif()
endfunction()
install(CODE "
  if(NOT \"${TOBIRANDO_INSTALL_PROGRAMSDIR}\" STREQUAL \"\")
    set(TOBIRANDO_PROGRAMS_DIR \"${TOBIRANDO_INSTALL_PROGRAMSDIR}\")
  elseif(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(TOBIRANDO_PROGRAMS_DIR games)
  else()
    set(TOBIRANDO_PROGRAMS_DIR bin)
  endif()")

set(tobirando_programs tobirando tobirando-levels tobirando-solve)
foreach(program ${tobirando_programs})
  target_compile_definitions(${program} PRIVATE TOBIRANDO_VERSION="${TOBIRANDO_VERSION}")
endforeach()
install(TARGETS ${tobirando_programs} RUNTIME DESTINATION \${TOBIRANDO_PROGRAMS_DIR})
# A stripped install (the package's) also drops the compilers' version notes, as a
# distribution's own strip step does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${tobirando_programs})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${TOBIRANDO_PROGRAMS_DIR}/\${program}\"
        RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"objcopy could not strip the notes of \${program}\")
      endif()
    endforeach()
  endif()")
# In a folder of their own below share/tobirando: installed with the prefix ~/.local,
# share/tobirando is also the player's data folder, which holds the settings file.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/images ${CMAKE_SOURCE_DIR}/resources/sound
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tobirando/resources)

# The desktop entry and the metadata carry the catalogues' translations of their texts, made at
# build time from the same po/ files as the game's.
set(tobirando_desktop_entry ${CMAKE_BINARY_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop)
add_custom_command(OUTPUT ${tobirando_desktop_entry}
  COMMAND ${MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop.in
          -d ${TOBIRANDO_PO_DIR} -o ${tobirando_desktop_entry}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop.in ${TOBIRANDO_PO_FILES}
  COMMENT "Desktop entry, translated" VERBATIM)
set(tobirando_metainfo ${CMAKE_BINARY_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml)
# The metadata's update contact is the maintainer's address (the placeholder's while unset).
string(REGEX REPLACE "^.*<([^>]*)>.*$" "\\1" tobirando_update_contact "${TOBIRANDO_MAINTAINER}")
add_custom_command(OUTPUT ${tobirando_metainfo}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
          -DOUTPUT=${tobirando_metainfo} -DTOBIRANDO_APP_ID=${TOBIRANDO_APP_ID}
          -DTOBIRANDO_HOMEPAGE=${TOBIRANDO_HOMEPAGE} -DTOBIRANDO_BUG_TRACKER=${TOBIRANDO_BUG_TRACKER}
          -DTOBIRANDO_SCREENSHOTS_URL=${TOBIRANDO_SCREENSHOTS_URL}
          -DSCREENS_DIR=${CMAKE_SOURCE_DIR}/docs/screens
          -DTOBIRANDO_UPDATE_CONTACT=${tobirando_update_contact}
          -DMSGFMT=${MSGFMT} -DPO_DIR=${TOBIRANDO_PO_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
          ${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake ${TOBIRANDO_PO_FILES}
  COMMENT "AppStream metadata, translated" VERBATIM)
add_custom_target(desktop-metadata ALL DEPENDS ${tobirando_desktop_entry} ${tobirando_metainfo})
install(FILES ${tobirando_desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Outside /usr the programs' folder may be on no PATH the desktop's menu knows (/opt/..., a
# prefix of the player's own), so the entry names the game by its full path there.
install(CODE "
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${TOBIRANDO_APP_ID}.desktop\")
    file(READ \${entry} text)
    string(REGEX REPLACE \"\nExec=tobirando( |\n)\" \"\nExec=\${CMAKE_INSTALL_PREFIX}/\${TOBIRANDO_PROGRAMS_DIR}/tobirando\\\\1\" text \"\${text}\")
    file(WRITE \${entry} \"\${text}\")
  endif()")
install(FILES ${tobirando_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The compiled catalogues, where gettext looks for them: share/locale/<language>/LC_MESSAGES.
foreach(language ${TOBIRANDO_LANGUAGES})
  install(FILES ${TOBIRANDO_LOCALE_DIR}/${language}/LC_MESSAGES/tobirando.mo
    DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()

# The icon theme: the game's own 256 px icon plus the smaller sizes drawn for menus and docks.
install(FILES ${CMAKE_SOURCE_DIR}/resources/images/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${TOBIRANDO_APP_ID}.png)
foreach(px 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/icon-${px}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
    RENAME ${TOBIRANDO_APP_ID}.png)
endforeach()
# The same drawing scalable, and a one-colour one for the desktop's symbolic style.
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TOBIRANDO_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/icon-symbolic.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps
  RENAME ${TOBIRANDO_APP_ID}-symbolic.svg)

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
