# Runs lintian on the package made by DebianPackageCheck.cmake: no error and no warning, and
# every tag of its finer levels (pedantic, info, experimental) explained in the notes file, so
# a new one is read before it is let pass. Run by ctest (label install):
#   cmake -DDEB_DIR=<folder with the .deb> -DNOTES=<lintian-notes.md> -P LintianCheck.cmake
file(GLOB packages ${DEB_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the one .deb of the install_debian_package test in ${DEB_DIR}")
endif()

execute_process(COMMAND lintian --pedantic --display-info --display-experimental
                        --tag-display-limit 0 ${packages}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
# lintian ends with 2 when it found errors (its --fail-on), with 1 when it could not check.
if(result EQUAL 1 OR result GREATER 2)
  message(FATAL_ERROR "lintian could not check ${packages} (status ${result}):\n${errors}")
endif()

string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${report}")
if(faults)
  message(FATAL_ERROR "lintian reports errors or warnings:\n${report}")
endif()

file(READ ${NOTES} notes)
string(REGEX MATCHALL "(^|\n)[IPX]: [^ ]+ [a-z0-9-]+" remarks "${report}")
set(unexplained)
foreach(remark ${remarks})
  string(REGEX REPLACE ".*: ([a-z0-9-]+)$" "\\1" tag "${remark}")
  string(FIND "${notes}" "`${tag}`" at)
  if(at EQUAL -1)
    list(APPEND unexplained ${tag})
  endif()
endforeach()
if(unexplained)
  list(REMOVE_DUPLICATES unexplained)
  message(FATAL_ERROR "lintian tags not explained in ${NOTES}: ${unexplained}\n${report}")
endif()
message(STATUS "lintian: no error, no warning\n${report}")
