// run_transfer: the begin, identification and end requests around a
// transfer, and directions that do nothing.
#include "transfer/run_transfer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/request_codes.h"
#include "specs/transfer_spec.h"
#include "transfer/engine_result_codes.h"
#include "transfer/engine_test_support.h"
#include "transfer/transfer_context.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RunTransfer : public testing::EngineTest {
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
  EXPECT_EQ(host.codes(), (Bytes{REQ_BEGIN_TRANSFER, REQ_IDENTIFY, REQ_END_HOST_APP, REQ_BEGIN_TRANSFER,
                                 REQ_IDENTIFY, REQ_END_HOST_APP}));
}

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
    std::strncpy(request.logon.app_user_id, c.id, 4);
    request.logon.app_user_id[4] = 0;
    std::strncpy(request.logon.app_password, c.password, 4);
    request.logon.app_password[4] = 0;
    ASSERT_EQ(run_transfer(request, {}, count), RC_OK);
    EXPECT_EQ(host.identity, c.sent);
    EXPECT_EQ(std::strlen(request.logon.app_user_id), 4u);  // padded in place
  }
}

TEST_F(RunTransfer, ColumnFormatsLeaveTheSpecificationWithLeadingAndTrailingZeros) {
  struct Case {
    int format;
    char type;
    bool changed;
  } cases[] = {{6, 'R', true}, {7, 'R', true}, {0, 'R', false}, {5, 'R', false}, {6, 'L', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << " type " << c.type);
    host.requests.clear();
    host.view.kind = c.type;
    auto request = make_request(SYSTEM_36, DIRECTION_RECEIVE, c.format, "VIEW", c.type);
    current_spec.leading_zeros.set(0);
    current_spec.trailing_zeros.set(0);
    ASSERT_EQ(run_transfer(request, {}, count), RC_OK);
    EXPECT_EQ(current_spec.leading_zeros.get(), c.changed ? 1 : 0);
    EXPECT_EQ(current_spec.trailing_zeros.get(), c.changed ? 1 : 0);
  }
}

TEST_F(RunTransfer, EndRequestFollowsAFailedTransferAndAFailedBeginIsReturnedAtOnce) {
  host.error_at = 3;  // the open parameters
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 5);
  EXPECT_EQ(run_transfer(request, {}, count), 4001);
  EXPECT_EQ(host.codes().back(), REQ_END_HOST_APP);

  testing::TransferHost fresh(emu);
  fresh.error_at = 1;  // the identification
  auto again = make_request(SYSTEM_38, DIRECTION_RECEIVE, 5);
  EXPECT_EQ(run_transfer(again, {}, count), 4001);
  EXPECT_EQ(fresh.codes(), (Bytes{REQ_BEGIN_TRANSFER, REQ_IDENTIFY}));
}

}  // namespace
}  // namespace fvx
