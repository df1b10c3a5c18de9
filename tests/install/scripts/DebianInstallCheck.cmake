# Installs the package made by DebianPackageCheck.cmake into a scratch root with dpkg, checks
# that it unpacked where a player's system would have it, then purges it and checks that nothing
# is left behind. The scratch root has no other package, so dependencies are not asked for here
# (dpkg-shlibdeps and the Depends check of DebianPackageCheck.cmake cover them).
# Run by ctest (label install): cmake -DDEB_DIR=<folder with the .deb> -DROOT=<scratch folder>
#                                     -DGAMES_DIR=<games> -P DebianInstallCheck.cmake
file(GLOB packages ${DEB_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the one .deb of the install_debian_package test in ${DEB_DIR}")
endif()

file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/var/lib/dpkg/info ${ROOT}/var/lib/dpkg/updates)
file(TOUCH ${ROOT}/var/lib/dpkg/status)
set(dpkg dpkg --root=${ROOT} --force-not-root --log=/dev/null)

execute_process(COMMAND ${dpkg} --force-depends --install ${packages}
  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg --install failed:\n${log}")
endif()
foreach(path usr/${GAMES_DIR}/tobirando usr/share/tobirando/resources/images/icon.png
    usr/share/man/man6/tobirando.6.gz usr/share/doc/tobirando/copyright)
  if(NOT EXISTS ${ROOT}/${path})
    message(FATAL_ERROR "after dpkg --install, /${path} is missing")
  endif()
endforeach()

execute_process(COMMAND ${dpkg} --purge tobirando
  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg --purge failed:\n${log}")
endif()
file(GLOB left RELATIVE ${ROOT} ${ROOT}/*)
list(REMOVE_ITEM left var)
if(left)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/usr/*)
  message(FATAL_ERROR "dpkg --purge left behind: ${left} ${files}")
endif()
message(STATUS "${packages} installs into and purges from a scratch root cleanly")
