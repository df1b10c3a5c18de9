# Tests of generated puzzles, board codes and the daily puzzle's calendar and record.
tobirando_add_test(generator_tests puzzle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PuzzleGeneratorTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardCodeTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DailyTest.cpp
  LIBS puzzle)
