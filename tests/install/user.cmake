# A player's own install, as a user who is not root: into ~/.local of a scratch home.
add_test(NAME install_for_one_player
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${install_check_dir}/player
          -DAPP_ID=${TOBIRANDO_APP_ID} -DVERSION=${TOBIRANDO_VERSION}
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/UserInstallCheck.cmake)
set_tests_properties(install_for_one_player PROPERTIES LABELS install
  FIXTURES_REQUIRED tobirando_installed)
