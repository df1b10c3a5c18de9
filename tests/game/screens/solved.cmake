# The solved overlay: layout, texts, stars, particles, buttons and the dark square.
tobirando_add_test(solved_tests solved
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SolvedLayerTest.cpp
  LIBS game test_harness)
