# Tests of the level catalogue: the compiled-in tables against every rule they must keep.
tobirando_add_test(catalogue_tests catalogue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CatalogueTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelQualityTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LevelsToolTest.cpp
  LIBS puzzle puzzle-reference)
# The tool test runs the built tobirando-levels and expects its version.
add_dependencies(catalogue_tests tobirando-levels)
target_compile_definitions(catalogue_tests PRIVATE TOBIRANDO_VERSION="${TOBIRANDO_VERSION}")

# Regenerating the tables from the fixed seed must reproduce the committed file byte for byte.
add_test(NAME catalogue_regenerates_identically
  COMMAND tobirando-levelgen --check ${CMAKE_SOURCE_DIR}/game/puzzle/LevelTables.cpp)
set_tests_properties(catalogue_regenerates_identically PROPERTIES LABELS catalogue)
