# The screens in front of the puzzles: start-up, title, pack list, settings and its dialog.
tobirando_add_test(front_tests front
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrontScreensTest.cpp
  LIBS game test_harness)
target_compile_definitions(front_tests PRIVATE TOBIRANDO_VERSION="${PROJECT_VERSION}")
