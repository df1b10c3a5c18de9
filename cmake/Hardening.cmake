# The hardening a distribution builds its packages with: checked buffer functions, stack
# protection, format-string checks, position-independent programs and a read-only GOT bound at
# start-up. A packager whose build system passes its own flags can switch this off.
option(TOBIRANDO_HARDENING "Build with fortified functions, stack protection and full RELRO" ON)

# A page runs in the browser's sandbox, and WebAssembly has neither the GOT nor the native stack
# these protect; Emscripten's linker knows none of the options.
if(TOBIRANDO_HARDENING AND NOT EMSCRIPTEN)
  # Fortified functions need optimisation (a Debug build would only warn) and get in the way of
  # the sanitizers' own checks; flags that already name a level are left as they are.
  if(NOT TOBIRANDO_SANITIZE AND NOT TOBIRANDO_LIBFUZZER AND NOT "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
