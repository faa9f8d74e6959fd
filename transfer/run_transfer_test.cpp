// run_transfer: the begin, identification and end requests around a
// transfer, directions that do nothing, and Escape that interrupts a
// request on its way out.
#include "transfer/run_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/protocol.h"
#include "host/request_codes.h"
#include "records/transfer_spec.h"
#include "session/control_block.h"
#include "session/result_codes.h"
#include "transfer/engine_test_support.h"
#include "transfer/transfer_context.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a host whose view has 10-byte records and whose single block holds two of them,
// so that a complete download counts 2. count starts at 777, a number none of these transfers
// produces, which makes an untouched count visible.
class RunTransfer : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host.view.descriptors = {9, 0x00};
    host.view.record_length = 10;
    host.blocks = {ebcdic("ONE       TWO       ")};
  }
  std::uint32_t count = 777;
};

TEST_F(RunTransfer, DirectionsThatAreNeitherDoNothing) {
  for (std::uint16_t direction : {std::uint16_t{0}, std::uint16_t{3}}) {
    auto request = make_request(AS_400, direction, 5);
    EXPECT_EQ(run_transfer(request, {}, count), RC_OK);
    EXPECT_EQ(count, 777u);
  }
  // The request list is not cleared between the two directions, so it holds the same three framing
  // requests twice.
  EXPECT_EQ(host.codes(), (Bytes{REQ_BEGIN_TRANSFER, REQ_IDENTIFY, REQ_END_HOST_APP, REQ_BEGIN_TRANSFER,
                                 REQ_IDENTIFY, REQ_END_HOST_APP}));
}

// The System/36 list is the core of the other two: they add the begin and identification in front
// and the end request behind. Two next-block requests are expected although the host has one
// block.
TEST_F(RunTransfer, BeginIdentifyAndEndOnlyOffSystem36) {
  struct Case {
    std::uint16_t system;
    Bytes codes;
  } cases[] = {
      {SYSTEM_36, {REQ_OPEN_RECEIVE, REQ_OPEN_RECEIVE, REQ_NEXT_BLOCK, REQ_NEXT_BLOCK, REQ_END_TRANSFER}},
      {SYSTEM_38,
       {REQ_BEGIN_TRANSFER, REQ_IDENTIFY, REQ_OPEN_RECEIVE, REQ_OPEN_RECEIVE, REQ_NEXT_BLOCK, REQ_NEXT_BLOCK,
        REQ_END_TRANSFER, REQ_END_HOST_APP}},
      {AS_400,
       {REQ_BEGIN_TRANSFER, REQ_IDENTIFY, REQ_OPEN_RECEIVE, REQ_OPEN_RECEIVE, REQ_NEXT_BLOCK, REQ_NEXT_BLOCK,
        REQ_END_TRANSFER, REQ_END_HOST_APP}},
  };
  for (const auto& c : cases) {
    // Without this the list would still hold the requests of the system before.
    host.requests.clear();
    auto request = make_request(c.system, DIRECTION_RECEIVE, 5);
    ASSERT_EQ(run_transfer(request, {}, count), RC_OK) << c.system;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(host.codes(), c.codes) << c.system;
  }
}

TEST_F(RunTransfer, ApplicationIdAndPasswordAreSentAsFourCharactersEach) {
  struct Case {
    const char* id;
    const char* password;
    const char* sent;
  } cases[] = {{"ABCDEF", "PW", "ABCDPW  "}, {"AB", "SECRET", "AB  SECR"}, {"", "", "        "}};
  for (const auto& c : cases) {
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
    // strncpy writes no terminator when the source has four or more characters, so the fifth byte
    // is set by hand. Shorter values are filled with zero bytes, and the blanks expected in the
    // identity must therefore come from the transfer itself.
    std::strncpy(request.logon.app_user_id, c.id, 4);
    request.logon.app_user_id[4] = 0;
    std::strncpy(request.logon.app_password, c.password, 4);
    request.logon.app_password[4] = 0;
    ASSERT_EQ(run_transfer(request, {}, count), RC_OK);
    EXPECT_EQ(host.identity, c.sent);
    EXPECT_EQ(std::strlen(request.logon.app_user_id), 4u);  // padded in place
  }
}

// Formats 6 and 7 on a view set both options. Formats 0 and 5 must not, and neither must format 6
// on a library member, which shows that the kind of view counts as well as the format.
TEST_F(RunTransfer, ColumnFormatsLeaveTheSpecificationWithLeadingAndTrailingZeros) {
  struct Case {
    int format;
    char type;
    bool changed;
  } cases[] = {{6, 'R', true}, {7, 'R', true}, {0, 'R', false}, {5, 'R', false}, {6, 'L', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " type " << c.type);
    host.requests.clear();
    host.view.kind = c.type;
    auto request = make_request(SYSTEM_36, DIRECTION_RECEIVE, c.format, "VIEW", c.type);
    // current_spec is shared by all the cases and the first two leave it at 1, so without this
    // reset the cases that expect 0 would fail.
    current_spec.leading_zeros.set(0);
    current_spec.trailing_zeros.set(0);
    ASSERT_EQ(run_transfer(request, {}, count), RC_OK);
    EXPECT_EQ(current_spec.leading_zeros.get(), c.changed ? 1 : 0);
    EXPECT_EQ(current_spec.trailing_zeros.get(), c.changed ? 1 : 0);
  }
}

TEST_F(RunTransfer, EndRequestFollowsAFailedTransferAndAFailedBeginIsReturnedAtOnce) {
  // The host counts requests from 0: begin, identification, first open, then the open parameters
  // at 3.
  host.error_at = 3;  // the open parameters
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  EXPECT_EQ(run_transfer(request, {}, count), 4001);
  // The end request still went out last, and its success did not replace the 4001 of the transfer.
  EXPECT_EQ(host.codes().back(), REQ_END_HOST_APP);

  test::TransferHost fresh(emu);
  fresh.error_at = 1;  // the identification
  auto again = make_request(SYSTEM_38, DIRECTION_RECEIVE, 5);
  EXPECT_EQ(run_transfer(again, {}, count), 4001);
  // The list stops at the identification: after a failed begin there is neither an open nor an end
  // request.
  EXPECT_EQ(fresh.codes(), (Bytes{REQ_BEGIN_TRANSFER, REQ_IDENTIFY}));
}

// Escape pressed while the Enter of one request still waits in the key
// slot: the emulator takes that Enter all the same, so the request is out.
class EscapeWhileEnterWaits final : public dos::KeyboardTest {
 public:
  EscapeWhileEnterWaits(test::FakeEmulator& emu, std::uint8_t code, int occurrence)
      : emu_(emu), code_(code), occurrence_(occurrence) {}
  // Reports a key only while an Enter waits in the slot and the screen shows the wanted request
  // code. One waiting Enter may be polled many times, so seen_ grows only when the number of
  // Enters taken has changed. For occurrence 2, polls with 2 Enters taken raise seen_ to 1 once,
  // and the first poll with 3 taken raises it to 2 and presses Escape.
  bool key_waiting() override {
    if (pressed_) return false;
    if (emu_.image()[emu_.address(0, CB_KEY_SLOT)] != KEY_ENTER) return false;
    if (emu_.bytes(0, PROTO_CODE_POSITION, 1)[0] != code_) return false;
    // Enters taken so far tell one waiting Enter from the next.
    const auto enters = std::count(emu_.keys[0].begin(), emu_.keys[0].end(), KEY_ENTER);
    if (enters != last_enter_) ++seen_;
    last_enter_ = enters;
    return seen_ == occurrence_;
  }
  int read_key() override {
    // From here on key_waiting returns false, so Escape is pressed once for each object.
    pressed_ = true;
    return 27;
  }
  bool pressed() const { return pressed_; }

 private:
  test::FakeEmulator& emu_;
  std::uint8_t code_;
  int occurrence_;
  int seen_ = 0;
  // No count can be -1, so the first matching Enter is counted even when none has been taken yet.
  std::ptrdiff_t last_enter_ = -1;
  bool pressed_ = false;
};

// Each case names a request code and which of its occurrences to interrupt. Codes repeat within
// one transfer: the block of an upload, for example, is the third REQ_OPEN_SEND.
TEST_F(RunTransfer, AnEnterInterruptedByEscapeIsAnsweredBeforeTheNextRequest) {
  struct Case {
    const char* name;
    std::uint16_t direction;
    std::uint8_t code;
    int occurrence;
  } cases[] = {
      {"begin", DIRECTION_RECEIVE, REQ_BEGIN_TRANSFER, 1},
      {"open parameters of a download", DIRECTION_RECEIVE, REQ_OPEN_RECEIVE, 2},
      {"first block request", DIRECTION_RECEIVE, REQ_NEXT_BLOCK, 1},
      {"next block request", DIRECTION_RECEIVE, REQ_NEXT_BLOCK, 2},
      {"open of an upload", DIRECTION_SEND, REQ_OPEN_SEND, 1},
      {"only block of an upload", DIRECTION_SEND, REQ_OPEN_SEND, 3},
      {"end of data", DIRECTION_SEND, REQ_END_OF_DATA, 1},
  };
  write_file("up.dat", "RECORD0001RECORD0002");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TransferHost fresh(emu);
    fresh.view.descriptors = {9, 0x00};
    fresh.view.record_length = 10;
    fresh.blocks = {ebcdic("ONE       TWO       "), ebcdic("THREE     ")};
    fresh.answer_delay_polls = 20;
    EscapeWhileEnterWaits escape(emu, c.code, c.occurrence);
    dos::set_keyboard(&escape);
    auto request = make_request(AS_400, c.direction, 5, "VIEW", 'R',
                                c.direction == DIRECTION_SEND ? "up.dat" : "pc.dat");
    EXPECT_EQ(run_transfer(request, {}, count), RC_CANCELLED);
    // The fixture's keyboard has to be back before escape goes out of scope at the end of this
    // round, and before the next transfer polls for keys.
    dos::set_keyboard(&keyboard);
    // Shows that the case reached the moment it describes; a wrong occurrence would leave Escape
    // unpressed.
    EXPECT_TRUE(escape.pressed());
    // The interrupted request reached the host as written and was answered
    // before anything else was written into the screen.
    const Bytes codes = fresh.codes();
    // An exact count proves two things: the interrupted request did reach the host, and no further
    // request with that code followed the cancel.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), c.code), c.occurrence);
    // Only an upper limit, since the case that is interrupted at the begin has no open transfer to
    // end.
    EXPECT_LE(std::count(codes.begin(), codes.end(), REQ_END_TRANSFER), 1);
    EXPECT_FALSE(fresh.written_while_busy());
    // The host is free for the next transfer.
    fresh.requests.clear();
    auto next = make_request(AS_400, DIRECTION_RECEIVE, 5);
    EXPECT_EQ(run_transfer(next, {}, count), RC_OK);
    // With the list cleared, a begin in first place shows that nothing left over from the
    // cancelled transfer was sent ahead of it.
    EXPECT_EQ(fresh.codes().front(), REQ_BEGIN_TRANSFER);
  }
}

}  // namespace
}  // namespace fvx
