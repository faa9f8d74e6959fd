// The KEYSCAN reader: hexadecimal pairs, entry lines, where the section
// starts and ends, and the shipped keyboard file.
#include "keyscan/keyscan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dos/command.h"
#include "dos/files.h"

namespace fvx {
namespace {

// Runs the parser over text held in memory and compares the table entries it leaves. The cases go
// from single hexadecimal pairs through entry lines to the limits of the section, and end with the
// real keyboard file. SECTION_HEAD supplies what must come before the first entry, so the entry
// test can begin directly with its lines.
bool parse(const std::string& text, ScanCodeTable& table) {
  // The size is passed explicitly, so zero bytes inside the text reach the parser too.
  MemoryLineSource source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return parse_keyscan_section(source, table);
}

const std::string SECTION_HEAD = "[KEYBOARD]\nKEYSCAN section\n;1\n;2\n;3\n;4\n";

TEST(Keyscan, HexPairs) {
  // Here from is the starting position and to the one expected afterwards. In "ab 2C" the
  // lower-case letters are passed over and the pair ends at 5; in "4a" the 4 has no valid partner,
  // so the position stops at 1.
  struct Case {
    const char* line;
    std::size_t from;
    std::uint8_t value;
    std::size_t to;
  } cases[] = {
      {"  41 57", 0, 0x41, 4}, {"  41 57", 4, 0x57, 7}, {"x1F", 0, 0x1F, 3},   {"ab 2C", 0, 0x2C, 5},
      {"; 41", 0, 0, 0},       {"  ", 0, 0, 2},          {"", 0, 0, 0},         {"4a", 0, 0, 1},
      {"4", 0, 0, 1},          {"FF;", 0, 0xFF, 2},
  };
  for (const auto& c : cases) {
    std::size_t at = c.from;
    EXPECT_EQ(parse_hex_pair(c.line, std::strlen(c.line), at), c.value) << c.line;
    EXPECT_EQ(at, c.to) << c.line;
  }
}

TEST(Keyscan, EntryLines) {
  ScanCodeTable table;
  ASSERT_TRUE(parse(SECTION_HEAD +
                        " 41 57 1E ; A is shifted\n"
                        " 61 1E\n"
                        " 00 10\n"      // character 0: nothing
                        " 80 10\n"      // above 0x7F: nothing
                        " 62 00\n"      // key 0: nothing
                        " 63 57\n"      // shift without its key: nothing
                        " 64 1F\n 64 20\n"  // the later line wins
                        " 65 57 12\n 65 13\n"  // shift once set stays
                        " 66 4a\n"      // broken pair: nothing
                        "  ; only a comment\n"
                        "not an entry line\n"
                        " 67 30\n",
                    table));
  EXPECT_EQ(table[0x41].scan_code, 0x1E);
  EXPECT_EQ(table[0x41].shift_kind, 1);
  EXPECT_EQ(table[0x61].scan_code, 0x1E);
  EXPECT_EQ(table[0x61].shift_kind, 0);
  // 0x67 has a valid line, but "not an entry line" begins without a blank and ends the section
  // before it.
  for (int c : {0x00, 0x62, 0x63, 0x66, 0x67}) {
    EXPECT_EQ(table[c].scan_code, 0x0F) << c;
    EXPECT_EQ(table[c].shift_kind, 0) << c;
  }
  EXPECT_EQ(table[0x64].scan_code, 0x20);
  // The second line for 0x65 replaces key 0x12 with 0x13 but leaves the shift of the first.
  EXPECT_EQ(table[0x65].scan_code, 0x13);
  EXPECT_EQ(table[0x65].shift_kind, 1);
}

TEST(Keyscan, SectionBoundaries) {
  ScanCodeTable table;
  // In the skipped lines case keys 01 to 04 fall within the four lines, so only 05 counts. In the
  // garbage case the zero byte is dropped but 0xFF is kept, so the line does not begin with the
  // section name.
  struct Case {
    const char* why;
    std::string text;
    bool ok;
    std::uint8_t key_of_a;
  } cases[] = {
      {"no section", "[KEYBOARD]\n 61 1E\n", false, 0x0F},
      {"empty line before the section", "[KEYBOARD]\n\nKEYSCAN\n;\n;\n;\n;\n 61 1E\n", false, 0x0F},
      {"section without entries", "KEYSCAN\n;\n;\n;\n;\n", true, 0x0F},
      {"ends inside the skipped lines", "KEYSCAN\n;\n", true, 0x0F},
      {"four lines skipped whatever they hold", "KEYSCAN\n 61 01\n 61 02\n 61 03\n 61 04\n 61 05\n", true, 0x05},
      {"empty line ends the section", "KEYSCAN\n;\n;\n;\n;\n\n 61 1E\n", true, 0x0F},
      {"mixed case name", "Keyscan\n;\n;\n;\n;\n 61 1E\n", false, 0x0F},
      {"binary garbage", std::string("\x00\xffKEYSCAN\x1a\x01", 12), false, 0x0F},
  };
  for (const auto& c : cases) {
    // A key that no case expects shows that the table is reset even when parsing returns false.
    table[0x61] = {0x33, 0};
    EXPECT_EQ(parse(c.text, table), c.ok) << c.why;
    EXPECT_EQ(table[0x61].scan_code, c.key_of_a) << c.why;
  }
}

TEST(Keyscan, TheShippedKeyboardFileNamesEveryPrintableCharacter) {
  const std::string path = dos::find_data_file("emu5250.cfs");
  ASSERT_FALSE(path.empty());
  auto bytes = dos::read_whole_file(path);
  ASSERT_TRUE(bytes.ok());
  MemoryLineSource source(bytes.value());
  ScanCodeTable table;
  ASSERT_TRUE(parse_keyscan_section(source, table));
  // 0x0F is the value of an entry no line has set, so any other key proves that the file names the
  // character.
  for (int c = 0x20; c < 0x7F; ++c) EXPECT_NE(table[c].scan_code, 0x0F) << c;
  EXPECT_EQ(table['A'].shift_kind, 1);
  // Both cases of a letter lie on one key and differ only in the shift.
  EXPECT_EQ(table['A'].scan_code, table['a'].scan_code);
  EXPECT_EQ(table['a'].shift_kind, 0);
}

}  // namespace
}  // namespace fvx
