# Sign-on and command entry screens and the per-session host: library
# hostsim. The sign-on check and the host application come in through
# HostSessionSetup, so hostsim needs nothing of hostsim_app; emu5250 joins
# the two.
fvx_library(hostsim
  SOURCES screen_text.cpp signon_screen.cpp command_screen.cpp host_session.cpp
  DEPS emu_codepage)

fvx_test(hostsim_screens_test
  SOURCES host_session_test.cpp
  DEPS hostsim)
