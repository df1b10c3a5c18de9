# Text labels.
tobirando_add_test(text_tests text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LabelTest.cpp
  LIBS engine test_harness)
