# Writes the AppStream metadata from its template: the web addresses and screenshots a packager
# gave, and none of them while unset, so a software centre never shows a dead link.
# Included by Install.cmake at configure time, and run by the install tests with addresses set:
#   cmake -DSOURCE=<metainfo.xml.in> -DOUTPUT=<metainfo.xml> -DTOBIRANDO_APP_ID=<id>
#         [-DTOBIRANDO_HOMEPAGE=<url>] [-DTOBIRANDO_BUG_TRACKER=<url>]
#         [-DTOBIRANDO_SCREENSHOTS_URL=<url of the docs/screens pictures>
#          -DSCREENS_DIR=<docs/screens, to find each language's pictures>]
#         [-DTOBIRANDO_UPDATE_CONTACT=<address>]
#         [-DMSGFMT=<msgfmt> -DPO_DIR=<folder of LINGUAS and the catalogues>] -P Metainfo.cmake
# With MSGFMT and PO_DIR the texts are translated into every language of the catalogues (the
# build passes them; the template of texts is made without).

# Text put between XML tags: the characters XML gives a meaning to are written as entities.
function(tobirando_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(TOBIRANDO_METAINFO_URLS "")
foreach(kind homepage bugtracker)
  if(kind STREQUAL "homepage")
    set(url "${TOBIRANDO_HOMEPAGE}")
  else()
    set(url "${TOBIRANDO_BUG_TRACKER}")
  endif()
  if(NOT "${url}" STREQUAL "")
    tobirando_xml_text(url "${url}")
    string(APPEND TOBIRANDO_METAINFO_URLS "  <url type=\"${kind}\">${url}</url>\n")
  endif()
endforeach()

# Who hears of problems with the metadata: the package maintainer's address.
set(TOBIRANDO_METAINFO_CONTACT "")
if(NOT "${TOBIRANDO_UPDATE_CONTACT}" STREQUAL "")
  tobirando_xml_text(contact "${TOBIRANDO_UPDATE_CONTACT}")
  set(TOBIRANDO_METAINFO_CONTACT "  <update_contact>${contact}</update_contact>\n")
endif()

# The pictures a software centre shows, from docs/screens/store (made by
# tools/gallery/make-store-shots from the gallery's pictures of the real game: the game centred
# in a 16:9 picture, 1024 x 576), in English and, for each language SCREENS_DIR has them in,
# that language's twin. The captions are translated with the rest of the metadata.
set(TOBIRANDO_METAINFO_SCREENSHOTS "")
set(store_width 1024)
set(store_height 576)
if(NOT "${TOBIRANDO_SCREENSHOTS_URL}" STREQUAL "")
  string(REGEX REPLACE "/+$" "" base "${TOBIRANDO_SCREENSHOTS_URL}")
  tobirando_xml_text(base "${base}")
  set(screens
    "title|The title screen: Relax Mode or Challenge Mode"
    "board-slash|A board with a slash, the mirror block"
    "solved|A level solved in its par earns three stars"
    "levels-partly-solved|A pack's level list with the stars earned so far")
  set(kind default)
  string(APPEND TOBIRANDO_METAINFO_SCREENSHOTS "  <screenshots>\n")
  foreach(screen ${screens})
    string(REPLACE "|" ";" fields "${screen}")
    list(GET fields 0 name)
    list(GET fields 1 english)
    string(APPEND TOBIRANDO_METAINFO_SCREENSHOTS
      "    <screenshot type=\"${kind}\">\n"
      "      <caption>${english}</caption>\n"
      "      <image type=\"source\" width=\"${store_width}\" height=\"${store_height}\">"
      "${base}/store/en-${name}.png</image>\n")
    if(SCREENS_DIR)
      file(GLOB twins RELATIVE ${SCREENS_DIR}/store ${SCREENS_DIR}/store/*-${name}.png)
      list(SORT twins)
      foreach(twin ${twins})
        string(REGEX REPLACE "-${name}\\.png$" "" language ${twin})
        if(NOT language STREQUAL "en" AND NOT language MATCHES "-")
          string(APPEND TOBIRANDO_METAINFO_SCREENSHOTS
            "      <image type=\"source\" width=\"${store_width}\" height=\"${store_height}\" "
            "xml:lang=\"${language}\">${base}/store/${twin}</image>\n")
        endif()
      endforeach()
    endif()
    string(APPEND TOBIRANDO_METAINFO_SCREENSHOTS "    </screenshot>\n")
    set(kind extra)
  endforeach()
  string(APPEND TOBIRANDO_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()

if(MSGFMT AND PO_DIR)
  # msgfmt knows the metadata's rules for translation by its file name.
  get_filename_component(name ${OUTPUT} NAME)
  get_filename_component(folder ${OUTPUT} DIRECTORY)
  set(untranslated ${folder}/untranslated/${name})
  configure_file(${SOURCE} ${untranslated} @ONLY)
  execute_process(COMMAND ${MSGFMT} --xml --template=${untranslated} -d ${PO_DIR}
    -o ${OUTPUT} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msgfmt could not translate ${OUTPUT}")
  endif()
else()
  configure_file(${SOURCE} ${OUTPUT} @ONLY)
endif()
