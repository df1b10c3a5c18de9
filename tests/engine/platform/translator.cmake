# The translator on catalogues of its own (compiled here, as the build compiles po/), and the
# page's reader of compiled catalogues on the same files, in both byte orders.
set(translator_locale ${CMAKE_CURRENT_BINARY_DIR}/translator-locale)
set(translator_catalogues)
foreach(language de zh_CN)
  set(mo ${translator_locale}/${language}/LC_MESSAGES/tobirando.mo)
  add_custom_command(OUTPUT ${mo} ${mo}.big
    COMMAND ${CMAKE_COMMAND} -E make_directory ${translator_locale}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} -o ${mo} ${CMAKE_CURRENT_LIST_DIR}/catalogues/${language}.po
    COMMAND ${MSGFMT} --endianness=big -o ${mo}.big ${CMAKE_CURRENT_LIST_DIR}/catalogues/${language}.po
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/catalogues/${language}.po VERBATIM)
  list(APPEND translator_catalogues ${mo})
endforeach()
# A folder without a catalogue is no language.
file(MAKE_DIRECTORY ${translator_locale}/fr/LC_MESSAGES)
add_custom_target(translator_catalogues DEPENDS ${translator_catalogues})
tobirando_add_test(translator_tests platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TranslatorTest.cpp LIBS engine)
add_dependencies(translator_tests translator_catalogues)
target_compile_definitions(translator_tests PRIVATE
  TRANSLATOR_LOCALE="${translator_locale}")
