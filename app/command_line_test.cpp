// Which command lines ask for a batch run, and with which list file.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fvx {
namespace {

TEST(CommandLine, BatchSwitch) {
  const std::string long_name(200, 'x');
  const std::string long_argument = "/B" + long_name;
  const struct {
    std::vector<const char*> args;
    bool batch;
    std::string list;
  } cases[] = {
      {{"ferrovex"}, false, ""},
      {{"ferrovex", "/Bjobs.lst"}, true, "jobs.lst"},
      {{"ferrovex", "/bjobs.lst"}, true, "jobs.lst"},
      {{"ferrovex", "/B"}, true, ""},
      {{"ferrovex", "/Xjobs.lst"}, false, ""},
      {{"ferrovex", "-Bjobs.lst"}, false, ""},
      {{"ferrovex", "/Bjobs.lst", "more"}, false, ""},
      {{"ferrovex", "/"}, false, ""},
      {{"ferrovex", long_argument.c_str()}, true, long_name},
  };
  for (const auto& c : cases) {
    CommandLine line = parse_command_line(static_cast<int>(c.args.size()), c.args.data());
    EXPECT_EQ(line.batch, c.batch) << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(line.list_file, c.list);
  }
}

}  // namespace
}  // namespace fvx
