# The key table every screen reads (KeyCommand), without a window.
tobirando_add_test(keys_tests keys
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KeyCommandTest.cpp
  LIBS game)
