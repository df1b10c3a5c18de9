# The text rasteriser.
tobirando_add_test(rasteriser_tests text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BitmapDCTest.cpp
  LIBS engine test_harness)
