# Every level of the catalogue opened from its level list and solved on the board by mouse, one
# test per pack and mode so they run side by side; and one level of each pack solved by hints.
tobirando_add_test(levelsweep_tests levelsweep
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelSweepTest.cpp
  LIBS game test_harness)
