# Makes the Debian package with cpack and checks its file list and its dependencies.
# Run by ctest (label install):
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DOUT_DIR=<folder> -DSOURCE_DIR=<source>
#         -DAPP_ID=<application id> -P DebianPackageCheck.cmake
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
# Each line ends with the path, "./usr/bin/tobirando"; folders end with "/".
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" paths "${listing}")
string(REPLACE "\n" ";" paths "${paths}")

set(expected
  ./usr/bin/tobirando ./usr/bin/tobirando-levels ./usr/bin/tobirando-solve
  ./usr/share/applications/${APP_ID}.desktop
  ./usr/share/metainfo/${APP_ID}.metainfo.xml)
foreach(px 32 48 64 128 256)
  list(APPEND expected ./usr/share/icons/hicolor/${px}x${px}/apps/${APP_ID}.png)
endforeach()
file(GLOB_RECURSE resources RELATIVE ${SOURCE_DIR}/resources
  ${SOURCE_DIR}/resources/images/* ${SOURCE_DIR}/resources/sound/*)
foreach(resource ${resources})
  list(APPEND expected ./usr/share/tobirando/${resource})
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

# Libraries come from dpkg-shlibdeps (libglfw3 stands for them); fonts and the URL opener are
# named by hand.
execute_process(COMMAND dpkg-deb --field ${packages} Depends OUTPUT_VARIABLE depends)
foreach(package fonts-liberation fonts-ipafont-gothic xdg-utils libglfw3 libpng16-16)
  if(NOT depends MATCHES "(^|[ ,])${package}([ ,(]|$)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()
message(STATUS "${packages}: ${count} package, every file in place, Depends: ${depends}")
