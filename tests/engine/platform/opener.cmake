# The store link's way out: handing a URL to the desktop's opener.
tobirando_add_test(opener_tests opener
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp
  LIBS engine)
