// The host link: HostServices reaches the host services over the session,
// and a caller that takes a HostLink reaches whatever stands in its place.
#include "host/host_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/protocol.h"
#include "session/session.h"
#include "testing/fake_emulator.h"
#include "testing/fake_host_link.h"
#include "testing/scripted_host.h"

namespace fvx {
namespace {

using namespace fvx::test;

// The services of this layer; the transfer run belongs to the engine above.
class ServicesOfThisLayer final : public HostServices {
 public:
  ResultCode run_transfer(TransferRequest&, std::span<const SelectionCriterion>, std::uint32_t&) override {
    // Records the failure but does not return, so a result code still has to follow.
    ADD_FAILURE() << "no transfer here";
    return RC_NO_FORMAT_ROUTINE;
  }
};

// Every test starts with session 1 of a fake emulator selected and no catalogue buffers left from
// an earlier test; both are shared state outside the fixture. The emulator is declared before the
// scripted host, which is built on it.
class HostLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    ASSERT_EQ(select_session(1), RC_OK);
    release_catalogue_buffers();
  }
  void TearDown() override {
    release_catalogue_buffers();
    reset_session_state();
  }

  FakeEmulator emu;
  ScriptedHost host{emu};
};

TEST_F(HostLinkTest, TheServicesAnswerAsTheHostDoes) {
  // Knows two requests, the library list and the end of the exchange; any other gets an error
  // reply. The view test at the end therefore compares how both paths report a refusal.
  host.respond = [](const HostRequest& request) -> HostReply {
    if (request.code == REQ_LIBRARY_LIST) return text_reply(0x60, "QGPL      SALES     ");
    if (request.code == REQ_END_TRANSFER) return {};
    return error_reply(99);
  };
  ServicesOfThisLayer services;
  HostLink& link = services;
  HostList list;
  ASSERT_EQ(link.library_list(list), RC_OK);
  EXPECT_EQ(std::string(list.begin(), list.end()), "QGPL      SALES     ");
  ASSERT_FALSE(host.requests.empty());
  // Looks at the first request only, since an end request may follow it.
  EXPECT_EQ(host.requests.front().code, REQ_LIBRARY_LIST);
  // Another operation answers as the service itself does.
  int by_link = -1;
  // The two flags start at different values, so they can be equal only if a call has written to
  // them.
  int by_service = -2;
  EXPECT_EQ(link.view_exists("CUSTRD", by_link), host_view_exists("CUSTRD", by_service));
  EXPECT_EQ(by_link, by_service);
}

TEST(HostLink, AFakeStandsInForTheServices) {
  FakeHostLink fake;
  fake.libraries.assign(10, 'L');
  HostLink& link = fake;
  HostList list;
  EXPECT_EQ(link.library_list(list), RC_OK);
  EXPECT_EQ(list.size(), 10u);
  fake.catalogue_result = RC_NO_ANSWER;
  // Emptied by hand, because the names from the successful call would otherwise hide whether the
  // failed one handed anything back.
  list.clear();
  EXPECT_EQ(link.library_list(list), RC_NO_ANSWER);
  EXPECT_TRUE(list.empty()) << "nothing handed back on a failure";
  EXPECT_EQ(link.update_file_list("SALES"), RC_NO_ANSWER);

  TransferRequest request{};
  // Six bytes: the five characters and the closing zero.
  std::memcpy(request.pc_file_name, "A.CSV", 6);
  // A transfer that fails after some records: the result and the count of 7 must both reach the
  // caller.
  fake.transfers = {{RC_BAD_RECORD, 7, 0}};
  std::uint32_t moved = 0;
  EXPECT_EQ(link.run_transfer(request, {}, moved), RC_BAD_RECORD);
  EXPECT_EQ(moved, 7u);
  // Calls are logged in order, the failed ones included, with their argument where there is one to
  // tell apart.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"library_list", "library_list", "update_file_list SALES",
                                                  "transfer A.CSV"}));
}

}  // namespace
}  // namespace fvx
