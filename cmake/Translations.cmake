# The message catalogues: every po/<language>.po compiled at build time into
# locale/<language>/LC_MESSAGES/tobirando.mo, which the desktop game reads through gettext from
# the build tree or its installed share/locale, and the page from its data. A language is added
# by adding its .po file (po/README.md); nothing here names one.
find_program(MSGFMT msgfmt REQUIRED DOC "msgfmt (gettext), which compiles po/*.po")

file(GLOB TOBIRANDO_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
list(SORT TOBIRANDO_PO_FILES)
set(TOBIRANDO_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
# msgfmt's desktop and XML modes read the languages from a LINGUAS file beside the catalogues;
# the build writes one, with copies of the catalogues, so the source folder needs none.
set(TOBIRANDO_PO_DIR ${CMAKE_BINARY_DIR}/po)
set(TOBIRANDO_LANGUAGES)
set(tobirando_mo_files)
foreach(po ${TOBIRANDO_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  list(APPEND TOBIRANDO_LANGUAGES ${language})
  configure_file(${po} ${TOBIRANDO_PO_DIR}/${language}.po COPYONLY)
  set(mo ${TOBIRANDO_LOCALE_DIR}/${language}/LC_MESSAGES/tobirando.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOBIRANDO_LOCALE_DIR}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} COMMENT "Catalogue ${language}" VERBATIM)
  list(APPEND tobirando_mo_files ${mo})
endforeach()
list(JOIN TOBIRANDO_LANGUAGES "\n" tobirando_linguas)
file(CONFIGURE OUTPUT ${TOBIRANDO_PO_DIR}/LINGUAS CONTENT "${tobirando_linguas}\n")
add_custom_target(translations ALL DEPENDS ${tobirando_mo_files})
add_dependencies(tobirando translations)

# A program run inside the build tree (the game, tests, benchmarks) finds the catalogues there.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/platform/desktop/Translator.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS TOBIRANDO_BUILD_TREE="${CMAKE_BINARY_DIR}")

if(EMSCRIPTEN)
  return()
endif()

# The template of every text to translate, from the sources: the texts the code marks with N_
# and NC_ (see game/screens/ScreenText.h), the desktop entry and the AppStream metadata (written
# with placeholder addresses, so that the screenshots' captions are in it). `update-po` writes it
# to po/ and merges it into every catalogue; the build's own copy is what the tests compare the
# catalogues with.
find_program(XGETTEXT xgettext REQUIRED DOC "xgettext (gettext), which makes the texts' template")
find_program(MSGMERGE msgmerge REQUIRED DOC "msgmerge (gettext)")
set(TOBIRANDO_POT ${TOBIRANDO_PO_DIR}/tobirando.pot)
file(GLOB_RECURSE tobirando_text_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h)
list(SORT tobirando_text_sources)
set(tobirando_metainfo_for_texts ${TOBIRANDO_PO_DIR}/extract/${TOBIRANDO_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${TOBIRANDO_POT}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
          -DOUTPUT=${tobirando_metainfo_for_texts} -DTOBIRANDO_APP_ID=${TOBIRANDO_APP_ID}
          -DTOBIRANDO_SCREENSHOTS_URL=https://screens.invalid/
          -P ${CMAKE_SOURCE_DIR}/cmake/Metainfo.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop.in
          ${TOBIRANDO_PO_DIR}/extract/${TOBIRANDO_APP_ID}.desktop
  # One run over both, so a text in the code and in the packaging ("Tobirando") is one entry.
  COMMAND ${CMAKE_COMMAND} -E chdir ${TOBIRANDO_PO_DIR}/extract
          ${XGETTEXT} --from-code=UTF-8 --add-comments=TRANSLATORS: --keyword=N_ --keyword=NC_:1c,2
          --package-name=Tobirando --add-location=file --force-po
          --directory=. --directory=${CMAKE_SOURCE_DIR}
          --output=${TOBIRANDO_POT} ${tobirando_text_sources}
          ${TOBIRANDO_APP_ID}.metainfo.xml ${TOBIRANDO_APP_ID}.desktop
  DEPENDS ${tobirando_text_sources} ${CMAKE_SOURCE_DIR}/cmake/Metainfo.cmake
          ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
          ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.desktop.in
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Template of the texts to translate" VERBATIM)
add_custom_target(texts-template ALL DEPENDS ${TOBIRANDO_POT})

set(tobirando_update_po COMMAND ${CMAKE_COMMAND} -E copy ${TOBIRANDO_POT}
  ${CMAKE_SOURCE_DIR}/po/tobirando.pot)
foreach(po ${TOBIRANDO_PO_FILES})
  list(APPEND tobirando_update_po COMMAND ${MSGMERGE} --quiet --update --backup=none
    --no-fuzzy-matching --add-location=file --sort-by-file ${po} ${TOBIRANDO_POT})
endforeach()
add_custom_target(update-po ${tobirando_update_po} DEPENDS ${TOBIRANDO_POT}
  COMMENT "po/tobirando.pot from the sources, merged into every po/*.po" VERBATIM)
