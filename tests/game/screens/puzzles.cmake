# The daily puzzle, endless play and codes through their screens and the real board.
tobirando_add_test(puzzle_screen_tests board
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/PuzzleScreensTest.cpp
  LIBS game test_harness)
