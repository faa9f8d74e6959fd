// File errors with their errno, private credential files and the
// case-insensitive directory search.
#include "dos/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos/dir_search.h"
#include "testing/temp_dir.h"

namespace fvx::dos {
namespace {

class InTempDir : public testing::Test {
 protected:
  fvx::test::ScopedWorkingDirectory dir_{"fvx-files"};
};

TEST_F(InTempDir, MissingFileReportsErrno) {
  auto file = File::open("absent.dat", OpenMode::Read);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().code, ENOENT);
}

TEST_F(InTempDir, CredentialFilesAreCreatedPrivate) {
  {
    auto f = File::open("logon.dat", OpenMode::Create);
    ASSERT_TRUE(f.ok());
  }
  auto f = File::open("logon.dat", OpenMode::CreatePrivate);
  ASSERT_TRUE(f.ok());
  ASSERT_TRUE(f.value().write_all(std::string("secret")));
  struct stat st {};
  ASSERT_EQ(stat("logon.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(f.value().length(), 6);
}

TEST_F(InTempDir, DirectorySearchMatchesExtensionIgnoringCase) {
  for (const char* name : {"b.XFR", "a.xfr", "c.xfrx", "d.cfs", "xfr"}) {
    auto f = File::open(name, OpenMode::Create);
    ASSERT_TRUE(f.ok());
  }
  std::filesystem::create_directory("dir.xfr");
  EXPECT_EQ(find_files_with_extension("xfr"), (std::vector<std::string>{"a.xfr", "b.XFR"}));
  EXPECT_EQ(find_files_with_extension("CFS"), (std::vector<std::string>{"d.cfs"}));
}

}  // namespace
}  // namespace fvx::dos
