// The display station's screen model on a block of a private memory image:
// typing, the field keys, shift and prefix, and keys that change nothing.
#include "emu5250/display_station.h"

#include <gtest/gtest.h>

#include <vector>

#include "codepage/code_page_037.h"
#include "emu5250/keyboard_layout.h"

namespace emu {
namespace {

// One block in a private memory image, with a station over it.
class StationFixture : public testing::Test {
 protected:
  StationFixture()
      : image_(fvx::dos::PC_MEMORY_SIZE),
        memory_(std::span<std::uint8_t>(image_)),
        block_(lay_out_blocks(memory_, {BlockSetup{}}).front()),
        station_(block_) {}

  // Shows a blank screen with these fields and the cursor at `cursor`.
  void show_fields(std::vector<hostsim::InputField> fields, int cursor) {
    hostsim::Screen screen;
    screen.buffer.fill(0x40);
    screen.fields = std::move(fields);
    screen.cursor = cursor;
    station_.show(screen);
  }

  void keys(std::initializer_list<std::uint8_t> codes) {
    for (std::uint8_t key : codes) station_.take_key(key);
  }
  void type(const std::string& text) {
    for (char c : text) {
      auto stroke = keystroke_for(c);
      ASSERT_TRUE(stroke.has_value()) << c;
      if (stroke->shifted) station_.take_key(KEY_SHIFT_DOWN);
      station_.take_key(stroke->scan_code);
      if (stroke->shifted) station_.take_key(KEY_SHIFT_UP);
    }
  }

  std::string text(int position, int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(CODE_PAGE_037_TO_ASCII[block_.screen_byte(position + i)]);
    return out;
  }
  int cursor_bytes() const { return block_.cursor(); }

  std::vector<std::uint8_t> image_;
  fvx::dos::PcMemory memory_;
  ControlBlock block_;
  DisplayStation station_;
};

TEST_F(StationFixture, TypingFillsTheFieldAndMovesOnAtItsEnd) {
  show_fields({{100, 3}, {200, 4}}, 100);
  type("abcde");
  EXPECT_EQ(text(100, 3), "abc");
  EXPECT_EQ(text(200, 4), "de  ");
  EXPECT_EQ(cursor_bytes(), 202);
  EXPECT_EQ(station_.cursor(), 202);
}

TEST_F(StationFixture, TypingIntoTheLastFieldWrapsToTheFirst) {
  show_fields({{100, 2}, {200, 2}}, 200);
  type("xyz");
  EXPECT_EQ(text(200, 2), "xy");
  EXPECT_EQ(text(100, 2), "z ");
  EXPECT_EQ(cursor_bytes(), 101);
}

TEST_F(StationFixture, FieldAdvanceGoesToTheNextFieldStartAndWraps) {
  show_fields({{500, 5}, {100, 5}, {300, 5}}, 0);  // the host's order need not be the screen's
  struct Step {
    int from;
    int to;
  } steps[] = {{0, 100}, {100, 300}, {302, 500}, {500, 100}, {1900, 100}, {350, 500}};
  for (const auto& step : steps) {
    show_fields(station_.fields(), step.from);
    keys({KEY_FIELD_ADVANCE});
    EXPECT_EQ(cursor_bytes(), step.to) << "from " << step.from;
  }
}

TEST_F(StationFixture, FieldExitBlanksTheRestAndMovesOn) {
  show_fields({{100, 6}, {200, 6}}, 100);
  type("abcdef");
  keys({KEY_FIELD_BACKWARD});
  EXPECT_EQ(cursor_bytes(), 100);
  type("XY");
  keys({KEY_FIELD_EXIT});
  EXPECT_EQ(text(100, 6), "XY    ");
  EXPECT_EQ(cursor_bytes(), 200);
  // In the last field, field exit wraps around too.
  keys({KEY_FIELD_EXIT});
  EXPECT_EQ(cursor_bytes(), 100);
}

TEST_F(StationFixture, ShiftChangesTheCharacterAndTheStateBit) {
  show_fields({{0, 10}}, 0);
  keys({0x21});
  EXPECT_EQ(block_.byte(CB_KEYBOARD_STATE) & KBD_SHIFT_HELD, 0);
  keys({KEY_SHIFT_DOWN});
  EXPECT_NE(block_.byte(CB_KEYBOARD_STATE) & KBD_SHIFT_HELD, 0);
  keys({0x21, 0x02, KEY_SHIFT_UP});
  EXPECT_EQ(block_.byte(CB_KEYBOARD_STATE) & KBD_SHIFT_HELD, 0);
  keys({0x21});
  EXPECT_EQ(text(0, 4), "aA!a");
}

TEST_F(StationFixture, PrefixTypesTheAlternateCharacterOnce) {
  show_fields({{0, 10}}, 0);
  keys({KEY_PREFIX, 0x05, 0x05, KEY_PREFIX, 0x21});
  EXPECT_EQ(block_.screen_byte(0), 0x4A);  // cent sign in code page 037
  EXPECT_EQ(text(1, 2), "4a");             // no alternate: the plain character
}

TEST_F(StationFixture, KeysTheScreenCannotTakeChangeNothing) {
  show_fields({{100, 5}}, 50);
  const std::vector<std::uint8_t> before(image_.begin(), image_.end());
  // Outside every field: characters, field exit, backspace, delete.
  keys({0x21, KEY_FIELD_EXIT, KEY_BACKSPACE, KEY_DELETE});
  // Unknown codes and releases of other keys.
  keys({KEY_NONE, 0x1D, 0x2C, 0x7F, 0x80, 0xA1, 0xFF, 0x58});
  EXPECT_EQ(std::vector<std::uint8_t>(image_.begin(), image_.end()), before);
  EXPECT_EQ(station_.take_key(0xFE), DisplayStation::KeyEffect::Taken);
}

TEST_F(StationFixture, ScreenWithoutFieldsTakesNoCharacters) {
  show_fields({}, 3);
  keys({0x21, KEY_FIELD_ADVANCE, KEY_FIELD_EXIT, KEY_FIELD_BACKWARD});
  EXPECT_EQ(cursor_bytes(), 3);
  EXPECT_EQ(text(0, 10), std::string(10, ' '));
  keys({KEY_HOME});
  EXPECT_EQ(cursor_bytes(), 0);
}

TEST_F(StationFixture, EditingKeysStayInsideTheField) {
  show_fields({{100, 5}, {200, 5}}, 100);
  type("abcd");
  keys({KEY_BACKSPACE});
  EXPECT_EQ(text(100, 5), "abc  ");
  EXPECT_EQ(cursor_bytes(), 103);
  keys({KEY_HOME, KEY_DELETE});
  EXPECT_EQ(text(100, 5), "bc   ");
  keys({KEY_BACKSPACE});  // at the field start: nothing
  EXPECT_EQ(cursor_bytes(), 100);
  keys({KEY_CURSOR_LEFT});
  EXPECT_EQ(cursor_bytes(), 99);
  keys({KEY_CURSOR_UP});
  EXPECT_EQ(cursor_bytes(), 19);
  keys({KEY_CURSOR_UP});
  EXPECT_EQ(cursor_bytes(), 1920 - 61);
  keys({KEY_CURSOR_DOWN, KEY_CURSOR_RIGHT});
  EXPECT_EQ(cursor_bytes(), 20);
}

TEST_F(StationFixture, HostFieldsOutsideTheScreenAreCut) {
  show_fields({{-5, 3}, {1915, 20}, {40, 0}, {2000, 4}}, 1915);
  ASSERT_EQ(station_.fields().size(), 1u);
  EXPECT_EQ(station_.fields()[0].length, 5);
  type("abcdefg");
  EXPECT_EQ(text(1915, 5), "fgcde");
  EXPECT_EQ(block_.published_fields().size(), 1u);
}

TEST_F(StationFixture, EnterIsReportedAndCaptureHandsOverTheScreen) {
  show_fields({{100, 5, true}}, 100);
  type("pw");
  EXPECT_EQ(station_.take_key(KEY_ENTER), DisplayStation::KeyEffect::Enter);
  hostsim::Screen screen = station_.capture();
  EXPECT_EQ(screen.cursor, 102);
  ASSERT_EQ(screen.fields.size(), 1u);
  EXPECT_TRUE(screen.fields[0].hidden);
  EXPECT_EQ(screen.buffer[100], 0x97);  // "p"
  EXPECT_TRUE(block_.published_fields()[0].hidden);
}

}  // namespace
}  // namespace emu
