# Installs the build into PREFIX, removing whatever an earlier run left there.
# Run by ctest (label install): cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P InstallInto.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed: ${result}")
endif()
