// Start-up configuration in a private working directory: both files in
// place, each missing or unfit file, and what the user is offered.
#include "app/startup_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dos/files.h"
#include "records/transfer_spec.h"
#include "session/scan_codes.h"
#include "testing/temp_dir.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

// The data lines are hexadecimal: 41 is 'A' and 61 is 'a', and both end in 1E, the scan code
// expected for either letter once the table is built. The 'A' line has one value more, and its
// entry comes out with shift_kind 1.
const char* const KEYBOARD = "[KBD]\nKEYSCAN\n;\n;\n;\n;\n 41 57 1E\n 61 1E\n";

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Two bytes for each of 128 characters make the 256 bytes a table file must have. The scan code is
// at offset 2 * c, so 'a' (97) is at 194, and the byte after it stays 0. The other characters get
// 0x0F, which lets a test tell the one entry it set from the rest.
std::string table_file(std::uint8_t key_of_a) {
  std::string bytes(256, '\0');
  for (int c = 0; c < 128; ++c) bytes[2 * c] = 0x0F;
  bytes[2 * 'a'] = static_cast<char>(key_of_a);
  return bytes;
}

class StartupConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    ASSERT_EQ(tk::start(options), 0);
    // The table and current_spec are globals that outlive a fixture object, so values loaded by an
    // earlier test could otherwise satisfy this one's checks.
    for (auto& entry : scan_code_table) entry = {0, 0};
    current_spec = {};
  }
  void TearDown() override { tk::end(); }

  // Runs load_startup_config on these keys; its result, stderr in `shown`.
  int load(std::vector<int> keys) {
    // The keys are queued before the call because the lists are answered inside
    // load_startup_config, which returns only when they are done.
    for (int k : keys) tk::push_keys({k});
    testing::internal::CaptureStderr();
    int result = load_startup_config();
    shown = testing::internal::GetCapturedStderr();
    return result;
  }
  bool was_shown(const std::string& text) const { return shown.find(text) != std::string::npos; }

  test::ScopedWorkingDirectory dir;
  std::string shown;
};

TEST_F(StartupConfigTest, BothFilesInPlace) {
  // "System 36" comes first but in mixed case, and AS/400 is expected: the search for a system
  // name heeds case.
  write_file("signon.dat", "Sign-on screens\r\nSystem 36 is mixed case\r\nAS/400 block\r\n\"Sign On\"\r\n");
  write_file("scancode.tbl", table_file(0x1E));
  // A value from earlier work, to show that loading resets the whole specification and not just
  // system_type.
  set_fixed_text(current_spec.pc_file_name, "left.over");
  int resets = 0;
  set_create_view_values_reset([&] { ++resets; });
  ASSERT_EQ(load({}), 0) << shown;
  // The callback holds a reference to the local `resets`, so it must be gone before this test
  // returns; a later load would call it.
  set_create_view_values_reset(nullptr);
  EXPECT_EQ(fixed_text(current_spec.system_type), "AS/400");
  EXPECT_EQ(fixed_text(current_spec.pc_file_name), "");  // the rest back to its defaults
  EXPECT_EQ(fixed_text(current_spec.session), "1st Avail. Session");
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(scan_code_table['a'].scan_code, 0x1E);
  EXPECT_EQ(scan_code_table['A'].scan_code, 0x0F);
}

TEST_F(StartupConfigTest, SignonDatNotInProperFormat) {
  write_file("scancode.tbl", table_file(0x1E));
  // The first text does name SYSTEM 38, but after an empty line, and is refused like the text
  // without a name and the empty file.
  for (const char* text : {"first line\n\nSYSTEM 38\n", "nothing here\n", ""}) {
    write_file("signon.dat", text);
    EXPECT_EQ(load({}), -1) << text;
    EXPECT_TRUE(was_shown("ERROR: SIGNON.DAT Not in Proper Format")) << text;
  }
}

TEST_F(StartupConfigTest, MissingSignonDatOffersTheSystemTypes) {
  write_file("scancode.tbl", table_file(0x1E));
  // "AS/400" is the third item: its sign-on description is copied (from the
  // shipped files) and read at once.
  ASSERT_EQ(load({tk::K_DOWN, tk::K_DOWN, tk::K_ENTER}), 0) << shown;
  EXPECT_EQ(fixed_text(current_spec.system_type), "AS/400");
  EXPECT_TRUE(dos::file_exists("signon.dat"));
  // With the file gone the next load has to offer the list again instead of reading the copy just
  // made.
  std::remove("signon.dat");

  write_file("signon.38", "SYSTEM 38 of this directory\n");
  // One step down from the first item picks System 38, the second; its description is the
  // signon.38 written just above.
  ASSERT_EQ(load({tk::K_DOWN, tk::K_ENTER}), 0) << shown;
  EXPECT_EQ(fixed_text(current_spec.system_type), "System 38");
  std::remove("signon.dat");

  // TAB leaves the list without a choice just as ESC does. Nothing is copied, so the load ends
  // with error 2, the number for a file that does not exist.
  for (int key : {tk::K_ESC, tk::K_TAB}) {
    EXPECT_EQ(load({key}), -1);
    EXPECT_TRUE(was_shown("Error 2 Opening File SIGNON.DAT")) << shown;
    EXPECT_FALSE(dos::file_exists("signon.dat"));
  }
}

TEST_F(StartupConfigTest, TheSystemTypeListPutsTheStatusLineBack) {
  // A known message is put up first, so the check below can tell that the list restored it.
  show_status(Msg::STATUS_MENU);
  tk::push_keys({tk::K_ESC});
  EXPECT_EQ(choose_default_system_type(), -1);
  EXPECT_EQ(current_status_message(), Msg::STATUS_MENU);
}

TEST_F(StartupConfigTest, ScanCodeTableOfAnotherLengthIsRefused) {
  write_file("signon.dat", "SYSTEM 36\n");
  // Lengths on both sides of 256. 257 matters most: reading just the first 256 bytes would accept
  // it, so the loader must notice the surplus byte.
  for (std::size_t size : {0u, 100u, 255u, 257u, 300u}) {
    write_file("scancode.tbl", std::string(size, '\x0F'));
    EXPECT_EQ(load({}), -1) << size;
    EXPECT_TRUE(was_shown("Reading File SCANCODE.TBL")) << size;
  }
}

TEST_F(StartupConfigTest, MissingScanCodeTableIsBuiltFromAKeyboardFile) {
  write_file("signon.dat", "SYSTEM 36\n");
  // No keys are needed: without a keyboard file there is no list to show.
  EXPECT_EQ(load({}), -1);
  EXPECT_TRUE(was_shown("Error: No .CFS Files Are Loaded"));

  write_file("KBD.CFS", KEYBOARD);  // the extension in capitals is found and opened as it is
  write_file("other.cfs", "no section here\n");
  // ENTER takes the first item, KBD.CFS; other.cfs is second, which is why the later load presses
  // DOWN first.
  ASSERT_EQ(load({tk::K_ENTER}), 0) << shown;
  EXPECT_EQ(scan_code_table['A'].scan_code, 0x1E);
  EXPECT_EQ(scan_code_table['A'].shift_kind, 1);
  auto written = dos::read_whole_file("scancode.tbl");
  ASSERT_TRUE(written.ok());
  ASSERT_EQ(written.value().size(), 256u);
  EXPECT_EQ(written.value()[2 * 'a'], 0x1E);
  // KEYBOARD has no line for 'z', so this is the value the build gives a character the keyboard
  // file leaves out.
  EXPECT_EQ(written.value()[2 * 'z'], 0x0F);
  std::remove("scancode.tbl");

  // A file without the expected section must fail before anything is written, or the next start
  // would find a table and load it.
  EXPECT_EQ(load({tk::K_DOWN, tk::K_ENTER}), -1);
  EXPECT_TRUE(was_shown("Error: CFS File Not in Proper Format"));
  EXPECT_FALSE(dos::file_exists("scancode.tbl"));

  shown.clear();
  EXPECT_EQ(load({tk::K_ESC}), -1);
  // Leaving the list with ESC is the user's decision, so the result is -1 without an error
  // message.
  EXPECT_FALSE(was_shown("Error"));
  EXPECT_FALSE(dos::file_exists("scancode.tbl"));
}

TEST_F(StartupConfigTest, UnwritableScanCodeTable) {
  write_file("signon.dat", "SYSTEM 36\n");
  write_file("kbd.cfs", KEYBOARD);
  // A link that leads nowhere: no table to read, and the program's own file
  // is never created through a link (ELOOP).
  std::filesystem::create_symlink("no-such-directory/scancode.tbl", "scancode.tbl");
  EXPECT_EQ(load({tk::K_ENTER}), -1);
  EXPECT_TRUE(was_shown("Error 40 Opening File SCANCODE.TBL")) << shown;
  // A directory of that name opens but cannot be read.
  std::filesystem::remove("scancode.tbl");
  std::filesystem::create_directory("scancode.tbl");
  // No keys this time: the name exists and opens, so the load fails at reading and never reaches
  // the keyboard list. Error 21 is Linux's EISDIR.
  EXPECT_EQ(load({}), -1);
  EXPECT_TRUE(was_shown("Error 21 Reading File SCANCODE.TBL")) << shown;
}

}  // namespace
}  // namespace fvx
