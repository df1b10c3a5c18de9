# Tests of the level list: its geometry, tally and star rules as tables, and the screen itself
# under the harness with real mouse input.
tobirando_add_test(levellist_tests levellist
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelListLogicTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LevelListScreenTest.cpp
  LIBS game test_harness)
