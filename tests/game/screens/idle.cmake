# Drawing only on change against drawing every frame, over a journey through every screen.
tobirando_add_test(idle_tests idle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/IdleDrawTest.cpp
  LIBS game test_harness)
