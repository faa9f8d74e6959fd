// A host for sign-on tests, on one block of the fake emulator: a sign-on
// screen whose input fields take the keys typed into them, a table of known
// users, a command entry screen that takes the host application's start
// command and the sign-off command, and then the host application itself
// (a ScriptedHost) until it is ended.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "testing/fake_emulator.h"
#include "testing/scripted_host.h"

namespace fvx::test {

struct SignonLayout {
  std::string signature = "Sign On";
  int signature_position = 1 * 80 + 35;
  // Input field starts; -1 where the screen has no such field.
  int user_id = 5 * 80 + 52;
  int password = 6 * 80 + 52;
  int user_menu = 7 * 80 + 52;
  int library = 8 * 80 + 52;
  int procedure = 9 * 80 + 52;
  int field_length = 10;
  std::string signoff_command = "SIGNOFF";
  std::string start_command = "RADOD HMPVUTOO7";
};

// Gives every printable character its own key in scan_code_table, capitals
// the key of their small letter with shift, and remembers the mapping for
// the hosts' decoding.
void install_test_scan_codes();

class FakeSignonHost {
 public:
  enum class Mode { SignOn, Command, Application };

  FakeSignonHost(FakeEmulator& emulator, int block, SignonLayout layout = {},
                 ScriptedHost* application = nullptr);

  SignonLayout layout;
  std::map<std::string, std::string> users;  // user ID -> password
  Mode mode = Mode::SignOn;
  // What stood in the fields at each Enter on the sign-on screen.
  std::vector<std::map<std::string, std::string>> sign_ons;
  std::vector<std::string> commands;  // typed on the command screen

  void show_signon();
  void show_command();

 private:
  bool on_key(FakeEmulator& emulator, int block, std::uint8_t key);
  bool on_enter(FakeEmulator& emulator, int block);
  std::string field_text(int start) const;
  void clear_screen();

  FakeEmulator& emulator_;
  int block_;
  ScriptedHost* application_;
  std::vector<FakeField> fields_;
  std::function<bool(FakeEmulator&, int, std::uint8_t)> other_key_;
  std::function<bool(FakeEmulator&, int)> other_enter_;
};

}  // namespace fvx::test
