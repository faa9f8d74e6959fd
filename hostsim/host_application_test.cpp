// The host application's dispatcher: identification, the transfer bracket
// and the end request, error replies for what it cannot take, faults.
#include "hostsim/host_application.h"

#include <gtest/gtest.h>

#include "hostsim/pc_driver.h"
#include "hostsim/wire.h"

namespace hostsim {
namespace {

using test::pad;
using test::PcDriver;
using test::Reply;

class HostApplicationTest : public testing::Test {
 protected:
  void start(SystemType system = SystemType::AS400, HostFaults faults = {}) {
    ASSERT_TRUE(db);
    app = start_host_application(system, *db, faults);
    pc = std::make_unique<PcDriver>(*app);
  }

  std::unique_ptr<HostDatabase> db = test::demo_database();
  std::unique_ptr<HostApplication> app;
  std::unique_ptr<PcDriver> pc;
};

TEST_F(HostApplicationTest, StartScreenShowsTheMarker) {
  Screen screen;
  screen.buffer.fill(0xC1);
  screen.fields.push_back({100, 10});
  write_start_screen(screen);
  EXPECT_EQ(screen.buffer[3], 0xFF);
  EXPECT_EQ(screen.buffer[100], 0x00);
  EXPECT_TRUE(screen.fields.empty());
}

TEST_F(HostApplicationTest, IdentificationGuardsEveryOtherRequest) {
  start();
  Reply before = pc->send(REQ_VIEW_LIST);
  EXPECT_EQ(before.code, 0xFB);
  EXPECT_EQ(before.error_code(), 2);
  EXPECT_EQ(pc->identify("FVX1", "WRONG").error_code(), 1);
  EXPECT_EQ(pc->identify("NOBODY", "PW01").error_code(), 1);
  EXPECT_EQ(pc->send_text(REQ_IDENTIFY, "FVX1PW0").error_code(), 6);  // 7 characters
  Reply ok = pc->identify("fvx1", "PW01");  // IDs in any case; the password exactly
  EXPECT_EQ(ok.marker, 0xFF);
  EXPECT_EQ(ok.code, REQ_IDENTIFY);
  EXPECT_FALSE(pc->send(REQ_VIEW_LIST).is_error());
  EXPECT_EQ(pc->send(REQ_END_TRANSFER).code, REQ_END_TRANSFER);
  // A refused identification takes the earlier one back.
  pc->identify("FVX1", "NOPE");
  EXPECT_EQ(pc->send(REQ_VIEW_LIST).error_code(), 2);
}

TEST_F(HostApplicationTest, TheShippedDemoPasswordsWork) {
  // The fixture re-hashes FVX1 cheaply; DEMO keeps the script's hash.
  EXPECT_TRUE(db->check_app_user("DEMO", "DEMO"));
  EXPECT_FALSE(db->check_app_user("DEMO", "DEM"));
  EXPECT_TRUE(db->check_signon_user("fvxuser", "FVXPASS  "));
  EXPECT_FALSE(db->check_signon_user("OPERATOR", "oper2026"));
  EXPECT_FALSE(db->check_signon_user("FVX1", "PW01"));  // application IDs do not sign on
}

TEST_F(HostApplicationTest, MalformedAndUnknownRequestsGetErrorReplies) {
  start();
  pc->identify();
  struct {
    std::uint8_t code;
    std::array<std::uint8_t, 3> length;
    int error;
  } cases[] = {
      {0x42, {0xF0, 0xF0, 0xF0}, 5},              // no such request
      {REQ_VIEW_LIST, {0x40, 0x40, 0x40}, 6},     // blanks for a length field
      {REQ_VIEW_LIST, {0xF0, 0xF0, 0xF3}, 6},     // data where there is none
      {REQ_LIBRARY_EXISTS, {0xE0, 0xF0, 0xFA}, 6},  // packed where text belongs
      {REQ_NEXT_BLOCK, {0xF0, 0xF0, 0xF0}, 3},    // no view open
      {REQ_END_OF_DATA, {0xF0, 0xF0, 0xF0}, 3},
  };
  for (const auto& c : cases) {
    auto& b = pc->screen().buffer;
    b[4] = c.code;
    std::copy(c.length.begin(), c.length.end(), b.begin() + 5);
    bool ended = false;
    EXPECT_EQ(app->on_enter(pc->screen(), ended), Answer::Written);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(b[4], 0xFB);
    EXPECT_EQ(test::pc_unpack(std::span<const std::uint8_t>(b).subspan(9, 8))[0], c.error) << int(c.code);
  }
}

TEST_F(HostApplicationTest, EndRequestEndsATransferFirstThenTheApplication) {
  start(SystemType::AS400);
  pc->identify();
  pc->send(REQ_END_TRANSFER);
  ASSERT_FALSE(pc->send(REQ_BEGIN_TRANSFER).is_error());
  pc->identify();
  Reply end_of_transfer = pc->send(REQ_END_HOST_APP);
  EXPECT_FALSE(end_of_transfer.ended);
  EXPECT_EQ(end_of_transfer.code, REQ_END_HOST_APP);
  // The next transfer works in the same application.
  ASSERT_FALSE(pc->send(REQ_BEGIN_TRANSFER).is_error());
  pc->identify();
  EXPECT_FALSE(pc->send(REQ_END_HOST_APP).ended);
  Reply end_of_app = pc->send(REQ_END_HOST_APP);
  EXPECT_TRUE(end_of_app.ended);
  EXPECT_EQ(end_of_app.answer, Answer::Written);
}

TEST_F(HostApplicationTest, ATransferWhoseIdentificationFailedIsNoTransfer) {
  start(SystemType::System38);
  pc->identify();
  pc->send(REQ_BEGIN_TRANSFER);
  EXPECT_TRUE(pc->identify("FVX1", "BAD").is_error());
  // The PC sends no end request for it; the next one ends the application.
  EXPECT_TRUE(pc->send(REQ_END_HOST_APP).ended);
}

TEST_F(HostApplicationTest, SameCodesMeanOpensInATransferAndOnSystem36) {
  // On AS/400 outside a transfer 0x88 deletes a view ...
  start(SystemType::AS400);
  pc->identify();
  EXPECT_EQ(pc->send_text(0x88, pad("ORDEN", 6)).code, 0x88);
  EXPECT_EQ(pc->send_text(REQ_VIEW_EXISTS, pad("ORDEN", 6)).error_code(), 7);
  // ... inside one it opens a view for a receive,
  pc->send(REQ_BEGIN_TRANSFER);
  pc->identify();
  Reply open = pc->send_text(0x88, pad("CUSTRD", 6));
  EXPECT_TRUE(open.packed);
  EXPECT_EQ(open.data()[0], 0xD9);  // 'R'
  pc->send(REQ_END_TRANSFER);
  pc->send(REQ_END_HOST_APP);
  // and on System/36, which has no transfer bracket, it always opens.
  start(SystemType::System36);
  pc->identify();
  Reply s36 = pc->send_text(0x88, pad("CUSTRD", 6));
  EXPECT_FALSE(s36.is_error());
  EXPECT_EQ(s36.data()[2], 8);
  EXPECT_EQ(pc->send_text(REQ_VIEW_EXISTS, pad("CUSTRD", 6)).code, REQ_VIEW_EXISTS);
}

TEST_F(HostApplicationTest, FaultErrorReplyForTheNthRequestOfACode) {
  HostFaults faults;
  faults.error_request_code = REQ_VIEW_LIST;
  faults.error_on_nth = 2;
  start(SystemType::AS400, faults);
  pc->identify();
  EXPECT_FALSE(pc->send(REQ_VIEW_LIST).is_error());
  Reply second = pc->send(REQ_VIEW_LIST);
  EXPECT_EQ(second.code, 0xFB);
  EXPECT_EQ(second.error_code(), 50);
  EXPECT_FALSE(pc->send(REQ_VIEW_LIST).is_error());
}

TEST_F(HostApplicationTest, FaultSilenceAndDropLastFromTheNthRequestOn) {
  struct {
    bool silent;
    Answer answer;
  } cases[] = {{true, Answer::Silent}, {false, Answer::Dropped}};
  for (const auto& c : cases) {
    HostFaults faults;
    (c.silent ? faults.silent_request_code : faults.drop_request_code) = REQ_LIBRARY_LIST;
    (c.silent ? faults.silent_on_nth : faults.drop_on_nth) = 1;
    start(SystemType::AS400, faults);
    pc->identify();
    EXPECT_EQ(pc->send(REQ_VIEW_LIST).answer, Answer::Written);
    EXPECT_EQ(pc->send(REQ_LIBRARY_LIST).answer, c.answer);
    EXPECT_EQ(pc->send(REQ_VIEW_LIST).answer, c.answer);
  }
}

}  // namespace
}  // namespace hostsim
