# A player's own install, as a user who is not root: into ~/.local of a scratch home.
add_test(NAME install_for_one_player
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${install_check_dir}/player
          -DAPP_ID=${TOBIRANDO_APP_ID} -DVERSION=${TOBIRANDO_VERSION}
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/UserInstallCheck.cmake)
set_tests_properties(install_for_one_player PROPERTIES LABELS install
  FIXTURES_REQUIRED tobirando_installed)

# The metadata with its screenshots and addresses served from this tree (docs/ over a local web
# server), validated by both validators with the network: every picture is fetched, and its
# size and shape judged.
add_test(NAME install_metainfo_validates_with_screenshots_served
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/scripts/metainfo_served.py
          --cmake ${CMAKE_COMMAND} --source ${CMAKE_SOURCE_DIR}/packaging/${TOBIRANDO_APP_ID}.metainfo.xml.in
          --script ${CMAKE_SOURCE_DIR}/cmake/Metainfo.cmake --app-id ${TOBIRANDO_APP_ID}
          --docs ${CMAKE_SOURCE_DIR}/docs --msgfmt ${MSGFMT} --po-dir ${TOBIRANDO_PO_DIR}
          --out ${install_check_dir}/metainfo-served)
set_tests_properties(install_metainfo_validates_with_screenshots_served PROPERTIES LABELS install)
