# Install rules: the game with its two puzzle tools, its pictures and sounds, and what a Linux
# desktop needs to list and start it (desktop entry, icons, AppStream metadata).
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the metadata and the icon.
set(TOBIRANDO_APP_ID io.github.tobirando.Tobirando)
set(TOBIRANDO_VERSION ${PROJECT_VERSION})

# The game looks for its pictures and sounds in ../share/<its own name>, counted from the folder
# of its executable, so the installed tree works from any prefix and after being moved. Only
# the copy in the build folder may borrow the source tree's resources instead.
target_compile_definitions(tobirando PRIVATE TOBIRANDO_BUILD_DIR="$<TARGET_FILE_DIR:tobirando>")
file(RELATIVE_PATH tobirando_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/tobirando)
if(NOT tobirando_data_from_bin STREQUAL "../share/tobirando")
  message(WARNING "The installed game looks for its resources in ../share/tobirando beside its "
    "bin folder, but CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR put them at "
    "${tobirando_data_from_bin}; it will not start.")
endif()

set(tobirando_programs tobirando tobirando-levels tobirando-solve)
foreach(program ${tobirando_programs})
  target_compile_definitions(${program} PRIVATE TOBIRANDO_VERSION="${TOBIRANDO_VERSION}")
endforeach()
install(TARGETS ${tobirando_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/images ${CMAKE_SOURCE_DIR}/resources/sound
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tobirando)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme: the game's own 256 px icon plus the smaller sizes drawn for menus and docks.
install(FILES ${CMAKE_SOURCE_DIR}/resources/images/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${TOBIRANDO_APP_ID}.png)
foreach(px 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/icon-${px}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
    RENAME ${TOBIRANDO_APP_ID}.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
