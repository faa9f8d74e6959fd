#include "host/host_link.h"

#include <gtest/gtest.h>

#include "host/host_app.h"
#include "host/signon.h"

namespace fvx {
namespace {

TEST(HostLink, ForwardsToTheServicesOrToAReplacedTable) {
  EXPECT_EQ(host_link().get_view, &host_get_view);
  EXPECT_EQ(host_link().log_on, &host_log_on);
  EXPECT_EQ(host_link().update_file_list, &host_update_file_list);
  EXPECT_EQ(host_link().run_transfer, nullptr);

  static int asked = 0;
  HostLink fake = host_services();
  fake.library_list = [](HostList& buffer) -> ResultCode {
    ++asked;
    buffer.assign(10, 'L');
    return RC_OK;
  };
  set_host_link(&fake);
  HostList list;
  EXPECT_EQ(host_link().library_list(list), RC_OK);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(list.size(), 10u);
  set_host_link(nullptr);
  EXPECT_EQ(host_link().library_list, &host_library_list);
}

ResultCode engine(TransferRequest&, std::uint32_t&) { return RC_OK; }

TEST(HostLink, TheEngineEntryIsTheOneSet) {
  set_run_transfer(engine);
  EXPECT_EQ(host_link().run_transfer, &engine);
  set_run_transfer(nullptr);
  EXPECT_EQ(host_link().run_transfer, nullptr);
}

}  // namespace
}  // namespace fvx
