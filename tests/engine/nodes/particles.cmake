# Particle systems: emission, motion, limits, anchoring, quads, blending and drawing.
tobirando_add_test(particles_tests particles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParticlesTest.cpp
  LIBS engine test_harness)
