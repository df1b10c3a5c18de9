# Less motion: fades in place of the flips, the particles and the ball's sinking, on the same
# timing.
tobirando_add_test(motion_tests motion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LessMotionTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  LIBS game test_harness)
