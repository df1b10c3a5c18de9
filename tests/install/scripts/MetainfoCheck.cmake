# Validates the AppStream metadata as installed, and as a packager's build writes it with every
# address set: appstreamcli (pedantic) and appstream-util (relaxed; strict too once the
# addresses are there), and checks that each screenshot names a picture of docs/screens of the
# size it declares. Run by ctest (label install):
#   cmake -DINSTALLED=<installed metainfo> -DSOURCE=<metainfo.xml.in> -DMETAINFO_SCRIPT=<script>
#         -DAPP_ID=<id> -DSCREENS_DIR=<docs/screens> -DOUT_DIR=<folder> -P MetainfoCheck.cmake

# Runs a validator; any error or warning fails, pedantic remarks are shown.
function(validate)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0 OR said MATCHES "(^|\n)[EW]: ")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${said}")
  endif()
  list(JOIN ARGN " " command)
  message(STATUS "${command}: ${said}")
endfunction()

function(validate_all path strict)
  validate(appstreamcli validate --pedantic --no-net ${path})
  validate(appstream-util validate-relax --nonet ${path})
  if(strict)
    validate(appstream-util validate --nonet ${path})
  endif()
endfunction()

validate_all(${INSTALLED} FALSE)

# appstream-util knows metadata only by its file name.
file(REMOVE_RECURSE ${OUT_DIR})
set(addressed ${OUT_DIR}/${APP_ID}.metainfo.xml)
set(homepage "https://tobirando.example.org/")
set(bugs "https://tobirando.example.org/issues?state=open&sort=new")
set(screens "https://tobirando.example.org/screens/")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DOUTPUT=${addressed}
  -DTOBIRANDO_APP_ID=${APP_ID} -DTOBIRANDO_HOMEPAGE=${homepage} -DTOBIRANDO_BUG_TRACKER=${bugs}
  -DTOBIRANDO_SCREENSHOTS_URL=${screens} -DSCREENS_DIR=${SCREENS_DIR}
  -DTOBIRANDO_UPDATE_CONTACT=maintainer@tobirando.example.org -DMSGFMT=${MSGFMT} -DPO_DIR=${PO_DIR}
  -P ${METAINFO_SCRIPT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${METAINFO_SCRIPT} could not write ${addressed}")
endif()
validate_all(${addressed} TRUE)

file(READ ${addressed} text)
foreach(part "<url type=\"homepage\">${homepage}</url>"
    "<url type=\"bugtracker\">https://tobirando.example.org/issues?state=open&amp;sort=new</url>")
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${addressed} lacks ${part}")
  endif()
endforeach()

# Every screenshot is a picture of docs/screens, as large as the metadata says.
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${text}")
list(LENGTH images count)
# Four screenshots, each in every language docs/screens/store has pictures in.
file(GLOB languages ${SCREENS_DIR}/store/*-title.png)
list(LENGTH languages language_count)
math(EXPR expected "4 * ${language_count}")
if(language_count LESS 2 OR NOT count EQUAL expected)
  message(FATAL_ERROR "expected 4 screenshots in ${language_count} languages, found ${count} pictures")
endif()
foreach(part "<update_contact>maintainer@tobirando.example.org</update_contact>"
    "<color type=\"primary\" scheme_preference=\"light\">" "<caption xml:lang=\"de\">")
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${addressed} lacks ${part}")
  endif()
endforeach()
foreach(image ${images})
  string(REGEX MATCH "width=\"([0-9]+)\" height=\"([0-9]+)\"" size "${image}")
  set(width ${CMAKE_MATCH_1})
  set(height ${CMAKE_MATCH_2})
  string(REGEX REPLACE ".*screens/([^<]*)</image>" "\\1" name "${image}")
  set(picture ${SCREENS_DIR}/${name})
  if(NOT EXISTS ${picture})
    message(FATAL_ERROR "the screenshot ${name} is not in ${SCREENS_DIR}")
  endif()
  # A PNG's header chunk holds its width and height, 4 bytes each, from byte 16 on.
  file(READ ${picture} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "${name} is ${w} x ${h}; the metadata says ${width} x ${height}")
  endif()
endforeach()
