// The display station of one session: the screen model that turns keys
// into changes of the screen in PC memory. The host defines the input
// fields of each screen; typed characters go into them at the cursor, and
// the field keys move between them. Enter is reported to the caller, which
// hands the screen to the host.
#pragma once

#include <cstdint>
#include <vector>

#include "emu5250/control_block.h"
#include "hostsim/host_interface.h"

namespace emu {

class DisplayStation {
 public:
  explicit DisplayStation(ControlBlock block) : block_(block) {}

  enum class KeyEffect { Taken, Enter };
  // Any key code is taken; one that the screen cannot take (the cursor
  // outside every input field, an unknown code) changes nothing.
  KeyEffect take_key(std::uint8_t key);

  // Shows a screen the host wrote: its buffer, input fields and cursor.
  void show(const hostsim::Screen& screen);
  // The screen as it stands, with the cursor and the input fields.
  hostsim::Screen capture() const;

  const std::vector<hostsim::InputField>& fields() const { return fields_; }
  int cursor() const { return cursor_; }
  bool shift_held() const { return shift_; }

 private:
  void type_character(std::uint8_t latin1);
  void field_advance();
  void field_exit();
  void field_backward();
  void home();
  void backspace();
  void delete_character();
  void move_cursor(int delta);
  void set_shift(bool held);

  int field_at(int position) const;  // index, or -1 outside every field
  // The start of the first field that begins after `position`, wrapping
  // around to the first field; there must be fields.
  int next_field_start(int position) const;
  void place_cursor(int position);

  ControlBlock block_;
  std::vector<hostsim::InputField> fields_;  // ascending start, inside the screen
  int cursor_ = 0;
  bool shift_ = false;
  bool prefix_ = false;
};

}  // namespace emu
