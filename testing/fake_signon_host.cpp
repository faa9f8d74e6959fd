// The sign-on test host on a block of the fake emulator.
#include "testing/fake_signon_host.h"

#include <array>

#include "session/control_block.h"
#include "session/scan_codes.h"

namespace fvx::test {

namespace {

// Simulates a host session on one emulator block through the emulator's key and Enter callbacks.
// on_key() turns keys back into characters with the tables install_test_scan_codes() fills, so
// that function must run before keys are typed, and writes them into the field under the cursor.
// on_enter() reads the typed text back from the screen and moves between sign-on, command entry
// and application according to `mode`. The callbacks hold the object's address, so it must stay
// where it is for as long as the emulator can call them.
constexpr int COMMAND_FIELD = 20 * 80 + 7;
constexpr int COMMAND_LENGTH = 60;
// The last of 24 rows: 23 * 80 = 1840, on a screen of 1920 positions.
constexpr int MESSAGE_ROW = 23 * 80;

// Key -> character, without and with shift.
std::array<char, 256> plain_keys{};
std::array<char, 256> shifted_keys{};

// A character given one of these codes would collide with a control key; on_key(), for one, treats
// KEY_FIELD_EXIT as an erase whatever character it maps to.
bool is_reserved(int code) {
  return code == KEY_ENTER || code == KEY_FIELD_ADVANCE || code == KEY_FIELD_EXIT || code == KEY_SHIFT_DOWN ||
         code == KEY_SHIFT_UP || code == KEY_PREFIX || code == KEY_UNDEFINED || code == 0;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

void install_test_scan_codes() {
  plain_keys = {};
  shifted_keys = {};
  // Unmaps everything first, so characters outside the printable range keep no key from an earlier
  // table.
  for (auto& entry : scan_code_table) entry = {KEY_UNDEFINED, 0};
  int code = 0x70;
  for (int c = 0x20; c < 0x7F; ++c) {
    // Capitals are entered with their small letters below. That leaves 95 - 26 = 69 characters to
    // place from 0x70 on, which stays below 256 even with the reserved codes skipped.
    if (c >= 'A' && c <= 'Z') continue;
    while (is_reserved(code)) ++code;
    scan_code_table[c] = {static_cast<std::uint8_t>(code), 0};
    plain_keys[code] = static_cast<char>(c);
    if (c >= 'a' && c <= 'z') {
      scan_code_table[c - 'a' + 'A'] = {static_cast<std::uint8_t>(code), 1};
      shifted_keys[code] = static_cast<char>(c - 'a' + 'A');
    }
    ++code;
  }
}

FakeSignonHost::FakeSignonHost(FakeEmulator& emulator, int block, SignonLayout layout_given,
                               ScriptedHost* application)
    : layout(std::move(layout_given)), emulator_(emulator), block_(block), application_(application) {
  // The callbacks found here still serve the other blocks, so hosts created one after another on
  // the same emulator form a chain.
  other_key_ = emulator.on_key;
  other_enter_ = emulator.on_enter;
  emulator.on_key = [this](FakeEmulator& emu, int b, std::uint8_t key) { return on_key(emu, b, key); };
  emulator.on_enter = [this](FakeEmulator& emu, int b) { return on_enter(emu, b); };
  show_signon();
}

// Blanks 24 rows of 80 columns. Fields and cursor stay as they were, so callers set them
// afterwards.
void FakeSignonHost::clear_screen() { emulator_.put_text(block_, 0, std::string(1920, ' ')); }

void FakeSignonHost::show_signon() {
  mode = Mode::SignOn;
  clear_screen();
  emulator_.put_text(block_, layout.signature_position, layout.signature);
  fields_.clear();
  for (int start : {layout.user_id, layout.password, layout.user_menu, layout.library, layout.procedure}) {
    // Absent fields are left out, so moving to the next field never lands on a negative position.
    if (start >= 0) fields_.push_back({start, layout.field_length});
  }
  emulator_.set_fields(block_, fields_);
  emulator_.set_cursor(block_, fields_.empty() ? 0 : fields_.front().start);
}

void FakeSignonHost::show_command() {
  mode = Mode::Command;
  clear_screen();
  emulator_.put_text(block_, 0, "Command Entry");
  fields_ = {{COMMAND_FIELD, COMMAND_LENGTH}};
  emulator_.set_fields(block_, fields_);
  emulator_.set_cursor(block_, COMMAND_FIELD);
}

std::string FakeSignonHost::field_text(int start) const {
  if (start < 0) return "";
  return trimmed(emulator_.text(block_, start, layout.field_length));
}

bool FakeSignonHost::on_key(FakeEmulator& emulator, int block, std::uint8_t key) {
  if (block != block_) return other_key_ ? other_key_(emulator, block, key) : false;
  const bool shift = emulator.image()[emulator.address(block, CB_KEYBOARD_STATE)] & KBD_SHIFT_HELD;
  // Only letters have a shifted character; a digit typed with shift held falls back to the plain
  // digit.
  const char c = shift && shifted_keys[key] != 0 ? shifted_keys[key] : plain_keys[key];
  if (key != KEY_FIELD_EXIT && c == 0) return false;  // shift, field advance, Enter
  const int at = emulator.cursor(block);
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    const FakeField& field = fields_[f];
    if (at < field.start || at >= field.start + field.length) continue;
    // The last field leads back to the first, and a single field leads to itself.
    const int next = fields_[(f + 1) % fields_.size()].start;
    if (key == KEY_FIELD_EXIT) {
      // Blanks from the cursor to the field's end: at 455 in a field of 10 starting at 452, that
      // is 7 blanks, up to 461.
      emulator.put_text(block, at, std::string(field.start + field.length - at, ' '));
      emulator.set_cursor(block, next);
    } else {
      emulator.put_text(block, at, std::string(1, c));
      // Filling the last position moves on without a field exit; in the field at 452, that happens
      // after the character at 461.
      emulator.set_cursor(block, at + 1 == field.start + field.length ? next : at + 1);
    }
    return true;
  }
  return true;  // typed outside every field: the station refuses it
}

bool FakeSignonHost::on_enter(FakeEmulator& emulator, int block) {
  if (block != block_) return other_enter_ ? other_enter_(emulator, block) : true;
  switch (mode) {
    case Mode::SignOn: {
      std::map<std::string, std::string> typed = {
          {"user", field_text(layout.user_id)},     {"password", field_text(layout.password)},
          {"menu", field_text(layout.user_menu)},   {"library", field_text(layout.library)},
          {"procedure", field_text(layout.procedure)},
      };
      // Recorded before the check, so refused attempts are listed too.
      sign_ons.push_back(typed);
      auto user = users.find(typed["user"]);
      if (user != users.end() && user->second == typed["password"]) {
        show_command();
      } else {
        // A refusal only adds the message: mode, typed text and cursor stay as they are.
        emulator.put_text(block, MESSAGE_ROW, "Password or user not correct");
      }
      return true;
    }
    case Mode::Command: {
      std::string command = trimmed(emulator.text(block, COMMAND_FIELD, COMMAND_LENGTH));
      commands.push_back(command);
      if (command == layout.start_command) {
        mode = Mode::Application;
        clear_screen();
        // With no fields left, on_key() still takes character keys but writes nothing.
        fields_.clear();
        emulator.set_fields(block, {});
        // Must follow clear_screen(), which would blank this byte again.
        emulator.put_bytes(block, 3, {0xFF});
      } else if (command == layout.signoff_command) {
        show_signon();
      } else {
        // Redrawing clears the screen, so the message has to be written after it.
        show_command();
        emulator.put_text(block, MESSAGE_ROW, "Command " + command + " not found");
      }
      return true;
    }
    case Mode::Application:
      // 0xEE at position 4 ends the application. It is tested first, so the scripted application
      // is not called for that Enter.
      if (emulator.bytes(block, 4, 1)[0] == 0xEE) {
        show_command();
        return true;
      }
      return application_ != nullptr ? application_->on_enter(emulator, block) : true;
  }
  return true;
}

}  // namespace fvx::test
