# Makes the Debian package with cpack and checks what a distribution checks by hand: its file
# list, its relations, one version everywhere, and programs that run from the unpacked tree.
# Run by ctest (label install):
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DOUT_DIR=<folder> -DSOURCE_DIR=<source>
#         -DAPP_ID=<application id> -DVERSION=<version> -DGAMES_DIR=<games>
#         -P DebianPackageCheck.cmake
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT_DIR}
  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()
file(GLOB packages ${OUT_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${OUT_DIR}, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents ${packages} failed")
endif()
# Each line ends with the path, "./usr/games/tobirando"; folders end with "/".
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" paths "${listing}")
string(REPLACE "\n" ";" paths "${paths}")

set(programs tobirando tobirando-levels tobirando-solve)
set(expected
  ./usr/share/applications/${APP_ID}.desktop
  ./usr/share/metainfo/${APP_ID}.metainfo.xml
  ./usr/share/doc/tobirando/copyright ./usr/share/doc/tobirando/changelog.gz)
foreach(program ${programs})
  list(APPEND expected ./usr/${GAMES_DIR}/${program} ./usr/share/man/man6/${program}.6.gz)
endforeach()
foreach(px 32 48 64 128 256)
  list(APPEND expected ./usr/share/icons/hicolor/${px}x${px}/apps/${APP_ID}.png)
endforeach()
list(APPEND expected ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  ./usr/share/icons/hicolor/symbolic/apps/${APP_ID}-symbolic.svg)
file(GLOB_RECURSE resources RELATIVE ${SOURCE_DIR}/resources
  ${SOURCE_DIR}/resources/images/* ${SOURCE_DIR}/resources/sound/*)
foreach(resource ${resources})
  list(APPEND expected ./usr/share/tobirando/resources/${resource})
endforeach()
# Every catalogue, where gettext looks.
file(GLOB catalogues RELATIVE ${SOURCE_DIR}/po ${SOURCE_DIR}/po/*.po)
foreach(catalogue ${catalogues})
  string(REGEX REPLACE "\\.po$" "" language ${catalogue})
  list(APPEND expected ./usr/share/locale/${language}/LC_MESSAGES/tobirando.mo)
endforeach()

set(missing)
foreach(path ${expected})
  list(FIND paths ${path} at)
  if(at EQUAL -1)
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks:\n  ${missing}\nIt holds:\n${listing}")
endif()
if(listing MATCHES "\\./usr/bin/")
  message(FATAL_ERROR "a game keeps its programs in /usr/${GAMES_DIR}, not /usr/bin:\n${listing}")
endif()

function(field name out)
  execute_process(COMMAND dpkg-deb --field ${packages} ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Libraries come from dpkg-shlibdeps (libglfw3 and libpng16-16 stand for them); the fonts are
# named by hand. Without the URL opener only the store link does nothing, and without the Chinese
# font only the Chinese texts, so they are recommended.
field(Depends depends)
foreach(package fonts-liberation fonts-ipafont-gothic libglfw3 libpng16-16)
  if(NOT depends MATCHES "(^|[ ,])${package}([ ,(]|$)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()
if(depends MATCHES "xdg-utils")
  message(FATAL_ERROR "xdg-utils is to be recommended, not required: ${depends}")
endif()
field(Recommends recommends)
if(NOT recommends STREQUAL "xdg-utils, fonts-wqy-microhei")
  message(FATAL_ERROR "the package should recommend xdg-utils and fonts-wqy-microhei, not "
    "\"${recommends}\"")
endif()
field(Section section)
field(Version version)
if(NOT section STREQUAL "games" OR NOT version STREQUAL VERSION)
  message(FATAL_ERROR "Section ${section}, Version ${version}; expected games, ${VERSION}")
endif()

# One version everywhere: the package, every program, the changelog's newest entry and the
# metadata's newest release.
set(root ${OUT_DIR}/unpacked)
execute_process(COMMAND dpkg-deb -x ${packages} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${packages} failed")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${root}/usr/${GAMES_DIR}/${program} --version
    OUTPUT_VARIABLE said RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT said STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version said \"${said}\" (status ${result})")
  endif()
  # What a distribution's strip step leaves: no symbols, no compiler notes.
  execute_process(COMMAND readelf --section-headers ${root}/usr/${GAMES_DIR}/${program}
    OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.comment|\\.symtab|\\.debug_")
    message(FATAL_ERROR "${program} is not stripped:\n${sections}")
  endif()
endforeach()
execute_process(COMMAND gzip -dc ${root}/usr/share/doc/tobirando/changelog.gz
  OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^tobirando \\(([^)]*)\\) " OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's newest entry is not ${VERSION}:\n${changelog}")
endif()
file(READ ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metadata's newest release is ${CMAKE_MATCH_1}, not ${VERSION}")
endif()
message(STATUS "${packages}: every file in place, version ${VERSION} throughout, "
  "Depends: ${depends}, Recommends: ${recommends}")
