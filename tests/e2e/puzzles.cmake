# Journeys of the daily puzzle, endless play and codes (tests/e2e/puzzle_journeys.py).
foreach(journey daily codes endless)
  add_test(NAME e2e.puzzles.${journey}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/puzzle_journeys.py ${journey})
  set_tests_properties(e2e.puzzles.${journey} PROPERTIES
    LABELS e2e
    TIMEOUT 240
    SKIP_RETURN_CODE 77
    ENVIRONMENT "TOBIRANDO_EXECUTABLE=$<TARGET_FILE:tobirando>;TOBIRANDO_LEVELS_TOOL=$<TARGET_FILE:tobirando-levels>;TOBIRANDO_E2E_OUTPUT=${CMAKE_BINARY_DIR}/e2e-journeys;ALSOFT_DRIVERS=null")
endforeach()
