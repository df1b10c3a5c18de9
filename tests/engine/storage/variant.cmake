# A variant of the resources (the high-contrast pictures) found before the usual files.
tobirando_add_test(variant_tests storage
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileVariantTest.cpp LIBS engine)
