# Installs the build as a player who is not root would, into ~/.local of a scratch home (as
# nobody when run as root), and checks that the programs land in ~/.local/bin, the game's files
# below ~/.local/share/tobirando but not in the folder of the player's settings file, and that
# the menu entry's command starts the game: it finds its pictures and reaches the window system.
#   cmake -DBUILD_DIR=<build> -DOUT_DIR=<folder> -DAPP_ID=<id> -DVERSION=<version>
#         -P UserInstallCheck.cmake
file(REMOVE_RECURSE ${OUT_DIR})
set(home ${OUT_DIR}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_player)
if(uid STREQUAL "0")
  execute_process(COMMAND chown nobody:nogroup ${OUT_DIR} ${home} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not give ${home} to nobody")
  endif()
  set(as_player setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  # A player installs from a build of their own; here the build is root's, and the install
  # writes its list of files into the build folder, so that one file is lent to the player.
  file(TOUCH ${BUILD_DIR}/install_manifest.txt)
  execute_process(COMMAND chown nobody:nogroup ${BUILD_DIR}/install_manifest.txt)
endif()
# A desktop session's bare environment: no XDG_DATA_HOME, so the defaults under $HOME count.
set(environment env -i HOME=${home} PATH=/usr/bin:/bin LANG=C.UTF-8)

execute_process(COMMAND ${as_player} ${environment} ${CMAKE_COMMAND} --install ${BUILD_DIR}
  --prefix ${home}/.local RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE said)
if(uid STREQUAL "0")
  execute_process(COMMAND chown root:root ${BUILD_DIR}/install_manifest.txt)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install --prefix ~/.local as the player failed:\n${said}")
endif()

foreach(program tobirando tobirando-solve tobirando-levels)
  if(NOT EXISTS ${home}/.local/bin/${program} OR IS_DIRECTORY ${home}/.local/bin/${program})
    message(FATAL_ERROR "${program} is not in ~/.local/bin, which a desktop's PATH holds")
  endif()
endforeach()
if(EXISTS ${home}/.local/games)
  message(FATAL_ERROR "a player's install made ~/.local/games, which no PATH holds")
endif()
foreach(file resources/images/icon.png resources/images/contrast/hole.png resources/sound/ping.mp3)
  if(NOT EXISTS ${home}/.local/share/tobirando/${file})
    message(FATAL_ERROR "the game's ${file} is not below ~/.local/share/tobirando")
  endif()
endforeach()
file(GLOB beside_settings ${home}/.local/share/tobirando/images ${home}/.local/share/tobirando/sound)
if(beside_settings)
  message(FATAL_ERROR "the game's pictures or sounds share the settings file's folder: ${beside_settings}")
endif()

# The menu entry's command, as a desktop runs it: it is the installed game, which answers, finds
# its pictures and only then needs a display (given none here).
file(STRINGS ${home}/.local/share/applications/${APP_ID}.desktop execs REGEX "^Exec=")
# The main group's comes first; the actions' (the daily puzzle's) name the same program.
list(GET execs 0 exec)
string(REGEX REPLACE "^Exec=" "" command "${exec}")
foreach(action ${execs})
  if(NOT action MATCHES "^Exec=${home}/.local/bin/tobirando( |$)")
    message(FATAL_ERROR "a menu entry's action runs \"${action}\", not ~/.local/bin/tobirando")
  endif()
endforeach()
if(NOT command STREQUAL "${home}/.local/bin/tobirando")
  message(FATAL_ERROR "the menu entry runs \"${command}\", not ~/.local/bin/tobirando")
endif()
execute_process(COMMAND ${as_player} ${environment} ${command} --version
  OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "tobirando ${VERSION}\n")
  message(FATAL_ERROR "the menu entry's game answered \"${version}\" (${result})")
endif()
execute_process(COMMAND ${as_player} ${environment} ${command}
  OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE result)
if(said MATCHES "cannot find the game's pictures" OR NOT said MATCHES "display")
  message(FATAL_ERROR "the menu entry's game did not get as far as the window system:\n${said}")
endif()
# The player's settings go to their own data folder, beside the game's resources/ folder only.
if(EXISTS ${home}/.local/share/tobirando/UserDefault.xml AND
   NOT IS_DIRECTORY ${home}/.local/share/tobirando/resources)
  message(FATAL_ERROR "the settings file and the game's files are mixed")
endif()
message(STATUS "installed for one player in ${home}/.local: ${version}")
