// The host's sign-on screen of each system type: where its signature text
// and its input fields stand (the shipped "signon.36", "signon.38" and
// "signon.400" describe the same positions), how it is drawn, and what a
// person or the program typed into it.
#pragma once

#include <string>
#include <string_view>

#include "hostsim/host_interface.h"

namespace hostsim {

inline constexpr int SIGNON_FIELD_LENGTH = 10;

struct SignonLayout {
  SystemType system;
  const char* signature;   // stands at signature_position while the screen is shown
  int signature_position;
  const char* signoff_command;  // typed on the command entry screen
  InputField user;
  InputField password;
  // Length 0 where the screen has no such field (System/38).
  InputField menu;
  InputField library;
  InputField procedure;
};

const SignonLayout& signon_layout(SystemType system);

struct SignonValues {
  std::string user;
  std::string password;
  std::string menu;
  std::string library;
  std::string procedure;
};

// The sign-on screen with empty fields, the cursor in the user field and
// `message` (may be empty) on the message row. `display_number` names the
// emulator session on the screen.
Screen make_signon_screen(SystemType system, int display_number, std::string_view message);
SignonValues read_signon_values(const Screen& screen, SystemType system);

}  // namespace hostsim
