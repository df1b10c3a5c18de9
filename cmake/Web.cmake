# The web build (emcmake cmake -S . -B build-web): the same engine and game compiled by Emscripten
# into a page, build-web/page/, which any static web server can serve as it is.
#
# Emscripten's own ports cannot be used (its package cache is read-only and the build has no
# network), so the page needs nothing but header-only libraries from the host (GLM, xxHash,
# stb_image) and what Emscripten ships: its C and C++ libraries and its WebGL bindings. The rest
# (text, sound, storage, the canvas and its input) is the browser's, reached through the
# JavaScript libraries in engine/platform/web/.

# Host headers are offered one library at a time, through a folder of links, so the host's C
# library headers in /usr/include never mix with Emscripten's.
set(TOBIRANDO_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TOBIRANDO_WEB_HEADERS})
foreach(header glm xxhash.h stb)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "The web build needs /usr/include/${header} (tools/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${header} ${TOBIRANDO_WEB_HEADERS}/${header} SYMBOLIC)
endforeach()

# Emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# What every part of the page compiles against: the host's header-only libraries; xxHash inline.
add_library(web_platform INTERFACE)
target_include_directories(web_platform SYSTEM INTERFACE ${TOBIRANDO_WEB_HEADERS})
target_compile_definitions(web_platform INTERFACE XXH_INLINE_ALL)

# The page's JavaScript halves of the platform layer, linked into the program's loader.
file(GLOB TOBIRANDO_WEB_LIBRARIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.js)

# Emscripten's output, and the page that tools/web/assemble puts together from it.
set(TOBIRANDO_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set(TOBIRANDO_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

function(tobirando_web_targets)
  # The program: tobirando.js (the loader), tobirando.wasm, tobirando.data (images/ and sound/
  # as the program's files), in build-web/program/. The page in build-web/page/ holds them under
  # content-named names, with index.html, the service worker, the manifest and the icons.
  set_target_properties(tobirando PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOBIRANDO_PROGRAM_DIR}
    SUFFIX ".js")
  target_compile_definitions(tobirando PRIVATE TOBIRANDO_BUILD_DIR=""
    TOBIRANDO_VERSION="${PROJECT_VERSION}")
  set(libraries)
  foreach(library ${TOBIRANDO_WEB_LIBRARIES})
    list(APPEND libraries "--js-library=${library}")
  endforeach()
  target_link_options(tobirando PRIVATE
    ${libraries}
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall
    "--preload-file=${CMAKE_SOURCE_DIR}/resources/images@/images"
    "--preload-file=${CMAKE_SOURCE_DIR}/resources/sound@/sound")
  set_property(TARGET tobirando APPEND PROPERTY LINK_DEPENDS ${TOBIRANDO_WEB_LIBRARIES})
  find_program(TOBIRANDO_HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  file(GLOB TOBIRANDO_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/app/web/*
    ${CMAKE_SOURCE_DIR}/resources/icons/web/*)
  add_custom_target(tobirando-page ALL
    COMMAND ${TOBIRANDO_HOST_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/assemble
            ${TOBIRANDO_PROGRAM_DIR} ${TOBIRANDO_PAGE_DIR} --source ${CMAKE_SOURCE_DIR}
    DEPENDS tobirando ${TOBIRANDO_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web/assemble
    COMMENT "Putting the page together in ${TOBIRANDO_PAGE_DIR}"
    VERBATIM)

  # Every level solved at par through the play model, by the page's compiler and C++ library,
  # run under Node as one file (tests/web/sweep).
  add_executable(tobirando-sweep ${CMAKE_SOURCE_DIR}/tests/web/sweep/main.cpp)
  target_link_libraries(tobirando-sweep PRIVATE puzzle)
  set_target_properties(tobirando-sweep PROPERTIES SUFFIX ".js")
  target_link_options(tobirando-sweep PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1
    -sALLOW_MEMORY_GROWTH=1)

  # Generated puzzles listed by the page's compiler, to compare with the desktop's
  # (tests/web/puzzles), and the generator's benchmark in the page's build (bench/puzzles).
  foreach(node_program tobirando-puzzle-list:tests/web/puzzles tobirando-puzzle-bench:bench/puzzles)
    string(REPLACE ":" ";" parts ${node_program})
    list(GET parts 0 name)
    list(GET parts 1 folder)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
    target_link_libraries(${name} PRIVATE puzzle)
    set_target_properties(${name} PROPERTIES SUFFIX ".js")
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1
      -sALLOW_MEMORY_GROWTH=1)
  endforeach()
endfunction()
