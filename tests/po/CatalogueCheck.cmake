# Fails, naming the texts, when a catalogue lacks a translation of a text of the template, keeps
# one marked fuzzy, or has a translation whose placeholders differ from the English's.
#   cmake -DPO=<language.po> -DPOT=<tobirando.pot> -DMSGFMT=<msgfmt> -P CatalogueCheck.cmake
get_filename_component(msgfmt_dir ${MSGFMT} DIRECTORY)
find_program(MSGCMP msgcmp HINTS ${msgfmt_dir} REQUIRED)
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PO} lacks translations of the template's texts (a translator runs "
    "`cmake --build build --target update-po`, then fills them in):\n${said}")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${PO}
  RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR said MATCHES "fuzzy|untranslated")
  message(FATAL_ERROR "${PO}: ${said}")
endif()
message(STATUS "${PO}: ${said}")
