// Length fields, packing, error replies and the framing of an exchange.
#include "host/protocol.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/host_error.h"
#include "host/packing.h"
#include "session/session.h"
#include "testing/fake_emulator.h"
#include "testing/scripted_host.h"

namespace fvx {
namespace {

using test::FakeEmulator;
using test::HostReply;
using test::ScriptedHost;

TEST(LengthField, WorkedExamplesAndRoundTrip) {
  struct Case {
    std::uint16_t v;
    bool packed;
    std::uint8_t bytes[3];
  } cases[] = {
      {300, true, {0xE1, 0xF2, 0xFC}},
      {300, false, {0xF1, 0xF2, 0xFC}},
      {0, false, {0xF0, 0xF0, 0xF0}},
      {14, false, {0xF0, 0xF0, 0xFE}},
      {4095, true, {0xEF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    std::uint8_t out[3];
    encode_length(c.v, c.packed, out);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 3), std::vector<std::uint8_t>(c.bytes, c.bytes + 3)) << c.v;
    // Starts as the opposite of the expected flag, so that a decode that never sets it fails.
    bool packed = !c.packed;
    EXPECT_EQ(decode_length(c.bytes, packed), c.v);
    EXPECT_EQ(packed, c.packed);
  }
}

// Of the three data bytes only 0x81, at index 1, has its top bit set, so the mask is 0x80 + (0x40
// >> 1) = 0xA0. The other bytes gain the top bit: 0x41 becomes 0xC1.
TEST(Packing, WorkedExample) {
  std::vector<std::uint8_t> buffer = {0x41, 0x81, 0x00, 0, 0, 0, 0, 0};
  std::size_t remainder = 99;
  ASSERT_EQ(pack_7in8(3, buffer, remainder), 8u);
  EXPECT_EQ(remainder, 3u);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0xA0, 0xC1, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80}));
  // Unpacking returns whole groups, 7 bytes for 3 of data; the remainder is what lets a caller
  // drop the fill.
  ASSERT_EQ(unpack_7in8(8, buffer), 7u);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 7),
            (std::vector<std::uint8_t>{0x41, 0x81, 0x00, 0, 0, 0, 0}));
}

// The sizes lie on and around the group limits. The largest, 1666, is 238 full groups and packs to
// 1904 bytes, the most whole groups that fit the 1911 bytes of a reply.
TEST(Packing, EveryScreenByteHasItsTopBitAndDataComesBack) {
  // A fixed seed gives the same data on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (std::size_t n : {1u, 6u, 7u, 8u, 14u, 15u, 700u, 1666u}) {
    std::vector<std::uint8_t> data(n);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    // The spare bytes are non-zero at first, so the zero fill checked at the end must come from
    // the packing.
    std::vector<std::uint8_t> buffer(packed_size(n), 0x55);
    std::copy(data.begin(), data.end(), buffer.begin());
    std::size_t remainder = 0;
    const std::size_t packed = pack_7in8(n, buffer, remainder);
    ASSERT_EQ(packed, 8 * ((n + 6) / 7));
    EXPECT_EQ(remainder, n % 7);
    for (std::size_t i = 0; i < packed; ++i) ASSERT_TRUE(buffer[i] & 0x80) << n << " at " << i;
    ASSERT_EQ(unpack_7in8(packed, buffer), 7 * ((n + 6) / 7));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n), data) << n;
    for (std::size_t i = n; i < 7 * ((n + 6) / 7); ++i) EXPECT_EQ(buffer[i], 0) << "fill " << i;
  }
}

TEST(Packing, BoundsAreKept) {
  std::vector<std::uint8_t> small(7, 1);
  std::size_t remainder = 0;
  EXPECT_EQ(pack_7in8(7, small, remainder), 0u);  // needs 8 bytes
  EXPECT_EQ(small, std::vector<std::uint8_t>(7, 1));
  // A short last group: the missing bytes read as zero, nothing is written
  // outside the buffer.
  std::vector<std::uint8_t> partial = {0xC0, 0x81, 0x82};
  // The mask 0xC0 marks data byte 0 alone: 0x81 keeps its top bit and 0x82 becomes 0x02. The
  // result is 7, a full group, although the buffer holds only 3 bytes.
  EXPECT_EQ(unpack_7in8(3, partial), 7u);
  EXPECT_EQ(partial, (std::vector<std::uint8_t>{0x81, 0x02, 0x00}));
}

// The detail byte matters for error 19, where 1, 3, 4 and 5 lead to different codes. Errors and
// details outside the table fall back to 4000.
TEST(HostError, Table) {
  struct Case {
    std::uint8_t error, detail;
    ResultCode code;
  } cases[] = {
      {1, 0, 4001},  {5, 0, 4004},  {16, 0, 4012}, {70, 0, 4012}, {71, 0, 4019}, {50, 0, 4020},
      {84, 0, 4026}, {86, 0, 4026}, {89, 0, 4028}, {19, 1, 4100}, {19, 3, 4102}, {19, 4, 4020},
      {19, 5, 4103}, {19, 9, 4000}, {4, 0, 4000},  {0, 0, 4000},  {255, 0, 4000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map_host_error(c.error, c.detail), c.code) << int(c.error) << "/" << int(c.detail);
  }
}

// Attaches the session layer to a fake emulator and selects session 1, on whose screen the framing
// functions work. TearDown clears that shared state for the next test.
class ProtocolTest : public testing::Test {
 protected:
  void SetUp() override {
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    ASSERT_EQ(select_session(1), RC_OK);
  }
  void TearDown() override { reset_session_state(); }

  FakeEmulator emu;
  ScriptedHost host{emu};
};

TEST_F(ProtocolTest, ViewListExampleFrames) {
  // The answer is queued first, because await_reply() presses Enter and waits for it in the same
  // call.
  host.queued.push_back(test::text_reply(0x83, "VIEW01RVIEW02E"));
  ASSERT_EQ(send_request_header(REQ_VIEW_LIST, 0, false), RC_OK);
  EXPECT_EQ(emu.bytes(0, 4, 4), (std::vector<std::uint8_t>{0x83, 0xF0, 0xF0, 0xF0}));
  ReplyHeader header{};
  ASSERT_EQ(await_reply(header), RC_OK);
  EXPECT_EQ(header.marker, 0xFF);
  bool packed = true;
  // Two view entries of 7 bytes each, a name of six and its type letter.
  ASSERT_EQ(decode_length(header.length, packed), 14);
  EXPECT_FALSE(packed);
  ASSERT_EQ(read_reply_data(std::span(receive_buffer).first(14)), RC_OK);
  EXPECT_EQ(receive_buffer[0], 0xE5);  // "V" in EBCDIC
}

TEST_F(ProtocolTest, RepliesThatAreNotAnswers) {
  struct Case {
    HostReply reply;
    ResultCode code;
  } cases[] = {
      {test::error_reply(1), 4001},
      {test::error_reply(19, 4), 4020},
      {[] {
         HostReply r = test::error_reply(1);
         r.marker = 0x00;  // no marker wins over the error code
         return r;
       }(),
       RC_NO_REPLY_MARKER},
      {[] {
         HostReply r;
         r.answer = false;
         return r;
       }(),
       RC_NO_ANSWER},
  };
  for (const auto& c : cases) {
    host.queued.push_back(c.reply);
    // Clears the marker position, so that the 0xFF of the case before cannot pass for a marker of
    // this one.
    emu.put_bytes(0, 3, {0x00});
    ASSERT_EQ(send_request_header(REQ_LIBRARY_LIST, 0, false), RC_OK);
    ReplyHeader header{};
    EXPECT_EQ(await_reply(header), c.code);
    // A host that never answered leaves the keyboard locked; unlock it for the next case.
    emu.image()[emu.address(0, CB_KEYBOARD_STATE)] = 0;
  }
}

// The first reply has no marker and still counts as success; the second shows that an error code
// is noticed all the same, 82 becoming 4024.
TEST_F(ProtocolTest, EndExchangeSendsTheEndCodeAndIgnoresTheMarker) {
  HostReply no_marker;
  no_marker.marker = 0x00;
  host.queued.push_back(no_marker);
  host.queued.push_back(test::error_reply(82));
  EXPECT_EQ(end_exchange(), RC_OK);
  EXPECT_EQ(end_exchange(), 4024);
  ASSERT_EQ(host.requests.size(), 2u);
  EXPECT_EQ(host.requests[0].code, REQ_END_TRANSFER);
  EXPECT_EQ(host.requests[0].length, 0);
}

// 1911 bytes from position 9 reach exactly to the end of the screen; one more is reported as a
// failure in both directions.
TEST_F(ProtocolTest, ScreenBoundsGiveReadAndWriteCodes) {
  std::vector<std::uint8_t> data(PROTO_DATA_SIZE + 1);
  EXPECT_EQ(write_request_data(PROTO_DATA_SIZE, data.data()), RC_OK);
  EXPECT_EQ(write_request_data(PROTO_DATA_SIZE + 1, data.data()), RC_SCREEN_WRITE);
  EXPECT_EQ(read_reply_data(std::span(data).first(PROTO_DATA_SIZE + 1)), RC_SCREEN_READ);
}

}  // namespace
}  // namespace fvx
