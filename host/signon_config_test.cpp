// The "signon.dat" reader: every block of a full file, the sign-off mode,
// number lines and files not in proper format.
#include "host/signon_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/host_messages.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

const char* const FULL_FILE =
    "Sign-on screens of this installation\r\n"
    "SYSTEM 36 with local changes\r\n"
    "\"SIGN ON\"\r\n"
    "\"OFF\"\r\n"
    "01\r\n33\r\n06\r\n53\r\n07\r\n53\r\n08\r\n53\r\n09\r\n53\r\n10\r\n53\r\n"
    "SYSTEM 38\r\n"
    "  \"Sign On\" is the signature\r\n"
    "\"SIGNOFF\"\r\n"
    "row 02\r\ncol 01\r\n05\r\n40\r\n06\r\n40\r\n"
    "AS/400\r\n"
    "\"Sign On\"\r\n"
    "\"SIGNOFF *NOLIST\"\r\n"
    "01\r\n00\r\n06\r\n53\r\n07\r\n53\r\n08\r\n53\r\n09\r\n53\r\n10\r\n53\r\n";

bool parse(const std::string& text, int mode, std::uint16_t type, SignonConfig& config) {
  MemoryLineSource source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return parse_signon_config(source, mode, type, config);
}

TEST(SignonConfig, EachBlockOfAFullFile) {
  struct Case {
    std::uint16_t wanted;
    std::uint16_t found;
    const char* signature;
    const char* signoff;
    int signature_position;
    int user_id, password, user_menu, procedure;
  } cases[] = {
      {SYSTEM_36, SYSTEM_36, "SIGN ON", "OFF", 32, 5 * 80 + 52, 6 * 80 + 52, 7 * 80 + 52, 9 * 80 + 52},
      {SYSTEM_38, SYSTEM_38, "Sign On", "SIGNOFF", 80, 4 * 80 + 39, 5 * 80 + 39, NO_POSITION, NO_POSITION},
      {AS_400, AS_400, "Sign On", "SIGNOFF *NOLIST", 0, 5 * 80 + 52, 6 * 80 + 52, 7 * 80 + 52, 9 * 80 + 52},
      {SYSTEM_TYPE_ANY, SYSTEM_36, "SIGN ON", "OFF", 32, 5 * 80 + 52, 6 * 80 + 52, 7 * 80 + 52, 9 * 80 + 52},
  };
  for (const auto& c : cases) {
    SignonConfig config;
    ASSERT_TRUE(parse(FULL_FILE, SIGNON_READ_SIGNATURE, c.wanted, config)) << c.wanted;
    EXPECT_EQ(config.system_type, c.found);
    EXPECT_STREQ(config.signature, c.signature);
    EXPECT_STREQ(config.signoff_command, c.signoff);
    EXPECT_EQ(config.signature_position, c.signature_position);
    EXPECT_EQ(config.field_positions[FIELD_USER_ID], c.user_id);
    EXPECT_EQ(config.field_positions[FIELD_PASSWORD], c.password);
    EXPECT_EQ(config.field_positions[FIELD_USER_MENU], c.user_menu);
    EXPECT_EQ(config.field_positions[FIELD_PROCEDURE], c.procedure);
  }
}

TEST(SignonConfig, SignoffModeNeedsNoNumberLinesAndKeepsThePositions) {
  SignonConfig config;
  config.signature_position = 1234;
  ASSERT_TRUE(parse("AS/400\n\"Sign On\"\n\"BYE\"\n", SIGNON_READ_SIGNOFF, AS_400, config));
  EXPECT_STREQ(config.signoff_command, "BYE");
  EXPECT_EQ(config.signature_position, 1234);
  EXPECT_FALSE(parse("AS/400\n\"Sign On\"\nBYE\n", SIGNON_READ_SIGNOFF, AS_400, config));
}

TEST(SignonConfig, FilesNotInProperFormat) {
  const std::string tail = "01\n01\n06\n53\n07\n53\n";  // enough for System/38
  struct Case {
    const char* why;
    std::string text;
    std::uint16_t type;
    bool ok;
  } cases[] = {
      {"System/38 block ends after its password", "SYSTEM 38\n\"S\"\n\"O\"\n" + tail, SYSTEM_38, true},
      {"AS/400 block ends after its password", "AS/400\n\"S\"\n\"O\"\n" + tail, AS_400, false},
      {"mixed case name", "System 36\n\"S\"\n\"O\"\n" + tail, SYSTEM_TYPE_ANY, false},
      {"empty line before the block", "first\n\nSYSTEM 38\n\"S\"\n\"O\"\n" + tail, SYSTEM_38, false},
      {"other type only", "SYSTEM 38\n\"S\"\n\"O\"\n" + tail, AS_400, false},
      {"no closing quote", "SYSTEM 38\n\"S\n\"O\"\n" + tail, SYSTEM_38, false},
      {"no quotes at all", "SYSTEM 38\nS\n\"O\"\n" + tail, SYSTEM_38, false},
      {"empty signature", "SYSTEM 38\n\"\"\n\"O\"\n" + tail, SYSTEM_38, false},
      {"empty sign-off command", "SYSTEM 38\n\"S\"\n\"\"\n" + tail, SYSTEM_38, true},
      {"19 characters", "SYSTEM 38\n\"" + std::string(19, 'S') + "\"\n\"O\"\n" + tail, SYSTEM_38, true},
      {"20 characters", "SYSTEM 38\n\"" + std::string(20, 'S') + "\"\n\"O\"\n" + tail, SYSTEM_38, false},
      {"one-digit number", "SYSTEM 38\n\"S\"\n\"O\"\n5\n01\n06\n53\n07\n53\n", SYSTEM_38, false},
      {"no digit", "SYSTEM 38\n\"S\"\n\"O\"\nrow\n01\n06\n53\n07\n53\n", SYSTEM_38, false},
      {"row 25", "SYSTEM 38\n\"S\"\n\"O\"\n25\n01\n06\n53\n07\n53\n", SYSTEM_38, false},
      {"column 81", "SYSTEM 38\n\"S\"\n\"O\"\n24\n81\n06\n53\n07\n53\n", SYSTEM_38, false},
      {"row 24 column 80", "SYSTEM 38\n\"S\"\n\"O\"\n24\n80\n06\n53\n07\n53\n", SYSTEM_38, true},
      {"ends inside the block", "SYSTEM 38\n\"S\"\n\"O\"\n01\n01\n06\n", SYSTEM_38, false},
      {"empty line inside the block", "SYSTEM 38\n\"S\"\n\"O\"\n01\n\n01\n06\n53\n07\n53\n", SYSTEM_38, false},
      {"binary garbage", std::string("\x00\xff\x01\"\x1a\x0c", 6), SYSTEM_TYPE_ANY, false},
      {"empty file", "", SYSTEM_TYPE_ANY, false},
  };
  for (const auto& c : cases) {
    SignonConfig config;
    EXPECT_EQ(parse(c.text, SIGNON_READ_SIGNATURE, c.type, config), c.ok) << c.why;
  }
}

TEST(SignonConfig, NumberLinesReadTwoDigitsOneBased) {
  struct Case {
    const char* row;
    const char* column;
    int position;
  } cases[] = {{"01", "01", 0}, {"00", "00", 0}, {"02", "05", 84}, {"x 12 y", "40 and more", 11 * 80 + 39}};
  for (const auto& c : cases) {
    SignonConfig config;
    std::string text = std::string("SYSTEM 38\n\"S\"\n\"O\"\n") + c.row + "\n" + c.column + "\n06\n53\n07\n53\n";
    ASSERT_TRUE(parse(text, SIGNON_READ_SIGNATURE, SYSTEM_38, config)) << c.row << "/" << c.column;
    EXPECT_EQ(config.signature_position, c.position);
  }
}

class SignonFileTest : public testing::Test {
 protected:
  void SetUp() override {
    set_host_message_box([this](const std::string& text) { shown.push_back(text); });
  }
  void TearDown() override {
    set_host_message_box(nullptr);
  }
  test::ScopedWorkingDirectory dir_{"fvx-signon"};
  std::vector<std::string> shown;
};

TEST_F(SignonFileTest, ReadsTheFileAndShowsWhatIsWrong) {
  char text[SIGNON_TEXT_SIZE];
  std::int32_t position = -5;
  EXPECT_EQ(read_signon_config(SIGNON_READ_SIGNATURE, AS_400, text, position), -1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Error 2 Opening File SIGNON.DAT");

  std::ofstream("signon.dat", std::ios::binary) << FULL_FILE;
  ASSERT_EQ(read_signon_config(SIGNON_READ_SIGNATURE, AS_400, text, position), 0);
  EXPECT_STREQ(text, "Sign On");
  EXPECT_EQ(position, 0);
  EXPECT_EQ(signon_config.field_positions[FIELD_LIBRARY], 8 * 80 + 52);
  ASSERT_EQ(read_signon_config(SIGNON_READ_SIGNOFF, SYSTEM_36, text, position), 0);
  EXPECT_STREQ(text, "OFF");

  std::ofstream("signon.dat", std::ios::binary) << "AS/400\n\"Sign On\"\n";
  EXPECT_EQ(read_signon_config(SIGNON_READ_SIGNOFF, AS_400, text, position), -1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "ERROR: SIGNON.DAT Not in Proper Format");
}

}  // namespace
}  // namespace fvx
