# Every text of every language in its box on every screen, with real glyphs.
tobirando_add_test(texts_fit_tests texts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextsFitTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  LIBS game test_harness)
add_dependencies(texts_fit_tests translations)
