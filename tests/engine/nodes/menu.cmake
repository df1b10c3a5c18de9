# Menus, menu items and the keyboard's focus over them.
tobirando_add_test(menu_tests menu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuFocusTest.cpp
  LIBS engine test_harness)
