# Sign-on and command entry screens and the per-session host: library hostsim.
fvx_library(hostsim
  SOURCES screen_text.cpp signon_screen.cpp command_screen.cpp host_session.cpp
  DEPS emu_codepage)
if(TARGET hostsim_app)
  target_link_libraries(hostsim PUBLIC hostsim_app)
endif()

fvx_test(hostsim_screens_test
  SOURCES host_session_test.cpp
  DEPS hostsim)
