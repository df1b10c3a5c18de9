# The high-contrast look measured from drawn pixels: 3:1 for everything a player must tell apart,
# ball colours apart under colour-vision deficiencies.
tobirando_add_test(contrast_tests contrast
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HighContrastTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardFixture.cpp
  LIBS game test_harness)
