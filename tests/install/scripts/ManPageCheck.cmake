# Checks the installed manual pages: one compressed page in section 6 per program, which man
# formats at 80 columns without a warning, with the NAME line whatis reads and the version.
# Run by ctest (label install):
#   cmake -DPREFIX=<install prefix> -DVERSION=<version> -DPROGRAMS=<a;b;c> -P ManPageCheck.cmake
foreach(program ${PROGRAMS})
  set(page ${PREFIX}/share/man/man6/${program}.6.gz)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "no manual page for ${program}: ${page}")
  endif()
  file(READ ${page} magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "1f8b")
    message(FATAL_ERROR "${page} is not gzip-compressed")
  endif()

  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C
                          man --warnings -l ${page}
    RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings -l ${page} (status ${result}) said:\n${warnings}")
  endif()
  foreach(part "NAME\n       ${program} - " "SYNOPSIS" "DESCRIPTION" "Tobirando ${VERSION}")
    string(FIND "${shown}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}(6) lacks \"${part}\":\n${shown}")
    endif()
  endforeach()
  # No line wider than the 80 columns asked for (plain ASCII in the C locale).
  string(REPLACE "\n" ";" lines "${shown}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" width)
    if(width GREATER 80)
      message(FATAL_ERROR "${program}(6) has a line of ${width} columns: ${line}")
    endif()
  endforeach()
  message(STATUS "${program}(6): formats cleanly")
endforeach()
