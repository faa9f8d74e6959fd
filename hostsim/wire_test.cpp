// The host side of the screen framing: length fields, 7-in-8 packing and
// the replies written into the screen.
#include "hostsim/wire.h"

#include <gtest/gtest.h>

#include "hostsim/host_errors.h"
#include "hostsim/pc_driver.h"

namespace hostsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the framing byte by byte against fixed values, and the packing also against the PC side's
// own pc_pack and pc_unpack. Length fields and packing are tested alone first, then as parts of
// whole replies in a screen.
TEST(WireTest, LengthFieldForms) {
  EXPECT_EQ(encode_length(300, true), (std::array<std::uint8_t, 3>{0xE1, 0xF2, 0xFC}));
  EXPECT_EQ(encode_length(300, false), (std::array<std::uint8_t, 3>{0xF1, 0xF2, 0xFC}));
  struct {
    std::array<std::uint8_t, 3> bytes;
    bool valid;
    int value;
    bool packed;
  } cases[] = {
      {{0xF0, 0xF0, 0xF0}, true, 0, false},
      {{0xE7, 0xF7, 0xF7}, true, 0x777, true},
      {{0xFF, 0xFF, 0xFF}, true, 4095, false},
      {{0x40, 0xF0, 0xF0}, false, 0, false},  // blanks, not a length
      {{0xF0, 0x00, 0xF1}, false, 0, false},
      {{0xF0, 0xF1, 0xE1}, false, 0, false},
  };
  for (const auto& c : cases) {
    auto field = decode_length(c.bytes);
    ASSERT_EQ(field.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(field->value, c.value);
    EXPECT_EQ(field->packed, c.packed);
  }
}

TEST(WireTest, PackingOfTheWireExample) {
  Bytes data = {0x41, 0x81, 0x00};
  Bytes packed = pack_7in8(data);
  EXPECT_EQ(packed, (Bytes{0xA0, 0xC1, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80}));
  Unpacked back = unpack_7in8(packed);
  // Unpacking knows no data length, so the four filling bytes come back as zeros.
  EXPECT_EQ(back.data, (Bytes{0x41, 0x81, 0x00, 0, 0, 0, 0}));
  EXPECT_TRUE(back.sound(1));
}

TEST(WireTest, PackingRoundTripsEveryByteAndAgreesWithThePcSide) {
  Bytes data(300);
  // The factor 37 is odd, so the first 256 entries take each byte value once. 300 is 42 * 7 + 6,
  // which leaves the last group one byte short.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  Bytes packed = pack_7in8(data);
  ASSERT_EQ(packed.size(), packed_size(data.size()));
  EXPECT_EQ(packed, test::pc_pack(data));
  for (auto b : packed) EXPECT_GE(b, 0x80);
  Unpacked back = unpack_7in8(packed);
  // The 43 groups unpack to 301 bytes, so the one filling byte is cut off before comparing.
  back.data.resize(data.size());
  EXPECT_EQ(back.data, data);
}

TEST(WireTest, BadPackingIsFoundByGroup) {
  Bytes packed = pack_7in8(Bytes(21, 0x55));  // three groups
  packed[13] = 0x41;                          // a byte of group 1 without its top bit
  EXPECT_EQ(unpack_7in8(packed).first_bad_group, 1u);
  // Restoring the top bit makes group 1 sound again, so the next result comes from the mask of
  // group 0 alone.
  packed[13] = 0xC1;
  packed[0] = 0x00;  // a mask without its top bit
  EXPECT_EQ(unpack_7in8(packed).first_bad_group, 0u);
  // A short last group is not sound.
  Bytes short_group = pack_7in8(Bytes(14, 1));
  // 15 bytes remain: group 0 is whole and group 1 has only 7.
  short_group.pop_back();
  EXPECT_EQ(unpack_7in8(short_group).first_bad_group, 1u);
}

TEST(WireTest, RepliesClearTheScreenAndFrameTheData) {
  Screen screen;
  // A fill other than zero makes the zeros checked below proof that the reply cleared the screen.
  screen.buffer.fill(0x5C);
  Bytes data = {0xC1, 0xC2};
  write_unpacked_reply(screen, 0x83, data);
  EXPECT_EQ(screen.buffer[3], 0xFF);
  EXPECT_EQ(screen.buffer[4], 0x83);
  EXPECT_EQ((Bytes{screen.buffer[5], screen.buffer[6], screen.buffer[7]}), (Bytes{0xF0, 0xF0, 0xF2}));
  EXPECT_EQ(screen.buffer[9], 0xC1);
  EXPECT_EQ(screen.buffer[10], 0xC2);
  EXPECT_EQ(screen.buffer[11], 0x00);
  EXPECT_EQ(screen.buffer[SCREEN_SIZE - 1], 0x00);

  write_error_reply(screen, ERR_RECORD_COUNT);
  EXPECT_EQ(screen.buffer[4], 0xFB);
  // The error reply carries its data packed, so the first group, positions 9 to 16, is unpacked
  // before its values are compared.
  auto group = test::pc_unpack(std::span<const std::uint8_t>(screen.buffer).subspan(9, 8));
  EXPECT_EQ(group[0], 19);
  EXPECT_EQ(group[1], 3);
}

}  // namespace
}  // namespace hostsim
