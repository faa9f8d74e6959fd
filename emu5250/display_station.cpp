// The screen model: keys into input fields, the field keys, shift and prefix.
#include "emu5250/display_station.h"

#include <algorithm>
#include <array>

#include "codepage/code_page_037.h"
#include "emu5250/keyboard_layout.h"

namespace emu {

namespace {

constexpr int SCREEN_SIZE = hostsim::SCREEN_SIZE;
constexpr int COLUMNS = hostsim::SCREEN_COLUMNS;
constexpr std::uint8_t EBCDIC_BLANK = 0x40;

const std::array<std::uint8_t, 256>& to_ebcdic() {
  static const auto table = ascii_to_code_page_037();
  return table;
}

struct KeyAction {
  std::uint8_t key;
  void (DisplayStation::*action)();
};

// Fields as the host defined them, cut to the screen, in screen order.
std::vector<hostsim::InputField> usable_fields(const std::vector<hostsim::InputField>& defined) {
  std::vector<hostsim::InputField> fields;
  for (hostsim::InputField field : defined) {
    if (field.start < 0 || field.start >= SCREEN_SIZE || field.length <= 0) continue;
    field.length = std::min(field.length, SCREEN_SIZE - field.start);
    fields.push_back(field);
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const hostsim::InputField& a, const hostsim::InputField& b) { return a.start < b.start; });
  return fields;
}

}  // namespace

DisplayStation::KeyEffect DisplayStation::take_key(std::uint8_t key) {
  static constexpr KeyAction ACTIONS[] = {
      {KEY_FIELD_ADVANCE, &DisplayStation::field_advance},
      {KEY_FIELD_EXIT, &DisplayStation::field_exit},
      {KEY_FIELD_BACKWARD, &DisplayStation::field_backward},
      {KEY_HOME, &DisplayStation::home},
      {KEY_BACKSPACE, &DisplayStation::backspace},
      {KEY_DELETE, &DisplayStation::delete_character},
  };
  switch (key) {
    case KEY_SHIFT_DOWN: set_shift(true); return KeyEffect::Taken;
    case KEY_SHIFT_UP: set_shift(false); return KeyEffect::Taken;
    case KEY_PREFIX: prefix_ = true; return KeyEffect::Taken;
    case KEY_ENTER: prefix_ = false; return KeyEffect::Enter;
    case KEY_CURSOR_UP: move_cursor(-COLUMNS); break;
    case KEY_CURSOR_DOWN: move_cursor(COLUMNS); break;
    case KEY_CURSOR_LEFT: move_cursor(-1); break;
    case KEY_CURSOR_RIGHT: move_cursor(1); break;
    default: {
      const auto* action = std::find_if(std::begin(ACTIONS), std::end(ACTIONS),
                                        [key](const KeyAction& a) { return a.key == key; });
      if (action != std::end(ACTIONS)) {
        (this->*action->action)();
      } else if (std::uint8_t c = character_of(key, shift_, prefix_); c != 0) {
        type_character(c);
      }
      break;
    }
  }
  prefix_ = false;
  return KeyEffect::Taken;
}

void DisplayStation::show(const hostsim::Screen& screen) {
  block_.write_screen(screen.buffer);
  fields_ = usable_fields(screen.fields);
  block_.publish_fields(fields_);
  prefix_ = false;
  place_cursor(screen.cursor >= 0 && screen.cursor < SCREEN_SIZE ? screen.cursor : 0);
}

hostsim::Screen DisplayStation::capture() const {
  hostsim::Screen screen;
  block_.read_screen(screen.buffer);
  screen.cursor = cursor_;
  screen.fields = fields_;
  return screen;
}

void DisplayStation::type_character(std::uint8_t latin1) {
  const int index = field_at(cursor_);
  if (index < 0) return;
  block_.set_screen_byte(cursor_, to_ebcdic()[latin1]);
  const hostsim::InputField& field = fields_[index];
  if (cursor_ + 1 < field.start + field.length) place_cursor(cursor_ + 1);
  else place_cursor(next_field_start(field.start));
}

void DisplayStation::field_advance() {
  if (fields_.empty()) return;
  place_cursor(next_field_start(cursor_));
}

void DisplayStation::field_exit() {
  const int index = field_at(cursor_);
  if (index < 0) return;
  const hostsim::InputField& field = fields_[index];
  for (int p = cursor_; p < field.start + field.length; ++p) block_.set_screen_byte(p, EBCDIC_BLANK);
  place_cursor(next_field_start(field.start));
}

void DisplayStation::field_backward() {
  if (fields_.empty()) return;
  const int index = field_at(cursor_);
  const int from = index >= 0 ? fields_[index].start : cursor_;
  int target = fields_.back().start;
  for (const auto& field : fields_) {
    if (field.start < from) target = field.start;
  }
  place_cursor(target);
}

void DisplayStation::home() { place_cursor(fields_.empty() ? 0 : fields_.front().start); }

void DisplayStation::backspace() {
  const int index = field_at(cursor_);
  if (index < 0 || cursor_ == fields_[index].start) return;
  place_cursor(cursor_ - 1);
  block_.set_screen_byte(cursor_, EBCDIC_BLANK);
}

void DisplayStation::delete_character() {
  const int index = field_at(cursor_);
  if (index < 0) return;
  const int end = fields_[index].start + fields_[index].length;
  for (int p = cursor_; p + 1 < end; ++p) block_.set_screen_byte(p, block_.screen_byte(p + 1));
  block_.set_screen_byte(end - 1, EBCDIC_BLANK);
}

void DisplayStation::move_cursor(int delta) { place_cursor((cursor_ + delta + SCREEN_SIZE) % SCREEN_SIZE); }

void DisplayStation::set_shift(bool held) {
  shift_ = held;
  block_.set_bits(CB_KEYBOARD_STATE, KBD_SHIFT_HELD, held);
}

int DisplayStation::field_at(int position) const {
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    if (position >= fields_[i].start && position < fields_[i].start + fields_[i].length) return i;
  }
  return -1;
}

int DisplayStation::next_field_start(int position) const {
  for (const auto& field : fields_) {
    if (field.start > position) return field.start;
  }
  return fields_.front().start;
}

void DisplayStation::place_cursor(int position) {
  cursor_ = position;
  block_.set_cursor(position);
}

}  // namespace emu
