# Menus and menu items.
tobirando_add_test(menu_tests menu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp
  LIBS engine test_harness)
