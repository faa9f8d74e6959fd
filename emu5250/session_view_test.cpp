// The viewers' picture of a session and the keys a person's terminal sends.
#include "emu5250/session_view.h"

#include <gtest/gtest.h>

#include "emu5250/display_station.h"
#include "emu5250/keyboard_layout.h"
#include "hostsim/screen_text.h"

namespace emu {
namespace {

// Checks the picture made from a control block, the translation of terminal keys and the filling
// of the key slot, with neither a terminal nor a running session. The fixture lays out a display
// and a printer session in a plain vector; the tests put state into a block through a
// DisplayStation or by setting bytes, then look at what the view functions make of it. The members
// depend on each other in the order they are declared: memory_ is a view of image_, and blocks_
// are laid out in memory_.
class ViewFixture : public testing::Test {
 protected:
  ViewFixture()
      : image_(fvx::dos::PC_MEMORY_SIZE),
        memory_(std::span<std::uint8_t>(image_)),
        blocks_(lay_out_blocks(memory_, {BlockSetup{SessionKind::Display, 2}, BlockSetup{SessionKind::Printer, 0}})) {}

  std::string row(const SessionView& view, int r) const {
    return std::string(view.cells[r].begin(), view.cells[r].end());
  }

  std::vector<std::uint8_t> image_;
  fvx::dos::PcMemory memory_;
  std::vector<ControlBlock> blocks_;
};

TEST_F(ViewFixture, ShowsTheScreenFieldsCursorAndStatus) {
  DisplayStation station(blocks_[0]);
  hostsim::Screen screen = hostsim::blank_screen();
  hostsim::put_text(screen, 0, 0, "Sign On [x]");
  hostsim::put_text(screen, 5, 10, "alice");
  hostsim::put_text(screen, 6, 10, "secret");
  screen.buffer[20] = 0x4A;  // cent sign
  screen.buffer[21] = 0x05;  // a control code
  // Both fields cover columns 10 to 19 of their rows, so column 19 is the last one underlined and
  // column 20 is not.
  screen.fields = {{5 * 80 + 10, 10, false}, {6 * 80 + 10, 10, true}};
  screen.cursor = 6 * 80 + 12;
  station.show(screen);
  // Until this byte is set the status row says "not connected", whatever the keyboard state is.
  blocks_[0].set_byte(CB_SESSION_ACTIVE, 1);

  SessionView view = render_session_view(blocks_[0], true);
  EXPECT_EQ(row(view, 0).substr(0, 11), "Sign On [x]");
  EXPECT_EQ(view.cells[0][20], 0xA2);
  EXPECT_EQ(view.cells[0][21], ' ');
  EXPECT_EQ(row(view, 5).substr(10, 5), "alice");
  EXPECT_EQ(row(view, 6).substr(10, 6), "      ");  // a hidden field shows nothing
  EXPECT_TRUE(view.underlined[5][10]);
  EXPECT_TRUE(view.underlined[6][19]);
  EXPECT_FALSE(view.underlined[6][20]);
  EXPECT_FALSE(view.underlined[0][0]);
  EXPECT_EQ(view.cursor_row, 6);
  EXPECT_EQ(view.cursor_column, 12);
  EXPECT_NE(row(view, 24).find("Session 1"), std::string::npos);
  EXPECT_NE(view.status.find("System/38"), std::string::npos);
  EXPECT_NE(view.status.find("keyboard ready"), std::string::npos);
  EXPECT_NE(view.status.find("reply off"), std::string::npos);
  EXPECT_NE(view.status.find("attached"), std::string::npos);
  // The status row has 80 cells and anything longer is cut there, so the whole text has to fit.
  EXPECT_LE(view.status.size(), 80u);

  blocks_[0].set_bits(CB_KEYBOARD_STATE, KBD_INPUT_INHIBITED | KBD_SHIFT_HELD, true);
  blocks_[0].set_bits(CB_REPLY_FLAG, REPLY_ANSWERED, true);
  view = render_session_view(blocks_[0], false);
  EXPECT_TRUE(view.keyboard_locked);
  EXPECT_NE(view.status.find("keyboard LOCKED"), std::string::npos);
  EXPECT_NE(view.status.find("reply on"), std::string::npos);
  EXPECT_NE(view.status.find("| shift | view"), std::string::npos);
  EXPECT_LE(view.status.size(), 80u);

  // The second block was never marked active, and a printer session shows "printer" where a
  // display session names its system.
  view = render_session_view(blocks_[1], false);
  EXPECT_NE(view.status.find("Session 2 printer"), std::string::npos);
  EXPECT_NE(view.status.find("not connected"), std::string::npos);
}

TEST_F(ViewFixture, TerminalKeysBecomeEmulatorKeys) {
  // Made-up codes in the order of the TerminalKeys members, so 1001 is enter and 1009 is left.
  // They lie above every character code and cannot be mistaken for one.
  const TerminalKeys terminal{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
  struct Case {
    int key;
    std::vector<std::uint8_t> keys;
  } cases[] = {
      {'a', {0x21}},
      {'A', {KEY_SHIFT_DOWN, 0x21, KEY_SHIFT_UP}},
      {' ', {KEY_SPACE}},
      {'\n', {KEY_ENTER}},
      {1001, {KEY_ENTER}},
      {'\t', {KEY_FIELD_ADVANCE}},
      {1002, {KEY_FIELD_BACKWARD}},
      {1003, {KEY_FIELD_EXIT}},
      {127, {KEY_BACKSPACE}},
      {1005, {KEY_DELETE}},
      {1009, {KEY_CURSOR_LEFT}},
      {27, {}},
      {0x7F + 1, {}},
      {-1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keys_for_terminal_key(c.key, terminal), c.keys) << c.key;
}

TEST_F(ViewFixture, OfferedKeyWaitsForAFreeSlot) {
  blocks_[0].set_byte(CB_REPLY_FLAG, REPLY_ANSWERED);
  EXPECT_TRUE(offer_key(blocks_[0], 0x21));
  EXPECT_EQ(blocks_[0].byte(CB_KEY_SLOT), 0x21);
  EXPECT_EQ(blocks_[0].byte(CB_REPLY_FLAG), 0x00);
  EXPECT_EQ(blocks_[0].byte(CB_KEY_PREAMBLE), 0xFF);
  // Nothing takes keys in this test, so the slot stays full and the refused key must leave the
  // first one in place.
  EXPECT_FALSE(offer_key(blocks_[0], 0x22));
  EXPECT_EQ(blocks_[0].byte(CB_KEY_SLOT), 0x21);
}

}  // namespace
}  // namespace emu
