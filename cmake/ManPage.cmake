# Builds one manual page: scdoc source to roff, then a copy compressed as Debian installs them.
# Run at build time: cmake -DSCDOC=<scdoc> -DGZIP=<gzip> -DSOURCE=<page.6.scd> -DPAGE=<out/page.6>
#                          -DVERSION=<version> -P ManPage.cmake
# The source's first line names the version as @VERSION@, so the page's footer shows the
# version it describes.
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE} text)
string(CONFIGURE "${text}" text @ONLY)
get_filename_component(folder ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${PAGE}.scd "${text}")
execute_process(COMMAND ${SCDOC} INPUT_FILE ${PAGE}.scd OUTPUT_FILE ${PAGE}
  ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${PAGE})
  message(FATAL_ERROR "scdoc could not read ${SOURCE}:\n${error}")
endif()
# -n: no name or time stamp in the header, so the same page compresses to the same bytes.
execute_process(COMMAND ${GZIP} -9n INPUT_FILE ${PAGE} OUTPUT_FILE ${PAGE}.gz RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${PAGE}")
endif()
