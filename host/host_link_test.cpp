// The host link forwards unchanged, to the services or a replaced table.
#include "host/host_link.h"

#include <gtest/gtest.h>

#include "host/host_app.h"
#include "host/signon.h"

namespace fvx {
namespace {

TEST(HostLink, ForwardsToTheServicesOrToAReplacedTable) {
  EXPECT_EQ(host_entries().get_view, &host_get_view);
  EXPECT_EQ(host_entries().log_on, &host_log_on);
  EXPECT_EQ(host_entries().update_file_list, &host_update_file_list);

  static int asked = 0;
  HostEntries fake = host_services();
  fake.library_list = [](HostList& buffer) -> ResultCode {
    ++asked;
    buffer.assign(10, 'L');
    return RC_OK;
  };
  set_host_entries(&fake);
  HostList list;
  EXPECT_EQ(host_entries().library_list(list), RC_OK);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(list.size(), 10u);
  EXPECT_EQ(host_entries().file_list, &host_file_list);
  set_host_entries(nullptr);
  EXPECT_EQ(host_entries().library_list, &host_library_list);
}

}  // namespace
}  // namespace fvx
