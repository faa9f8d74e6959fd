// File errors with their errno, private credential files and the
// case-insensitive directory search.
#include "dos/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "dos/dir_search.h"
#include "dos/private_file.h"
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
  const std::string secret = "secret";
  ASSERT_TRUE(replace_private_file("logon.dat", std::span(reinterpret_cast<const std::uint8_t*>(secret.data()),
                                                          secret.size()))
                  .ok());
  struct stat st {};
  ASSERT_EQ(stat("logon.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 6);
}

// The program's own files (the run log, "ferrovex.trn") are never written
// through a link someone put in their place; a file it creates new is never
// created where a dangling link points.
TEST_F(InTempDir, CreatedFilesDoNotFollowLinks) {
  ASSERT_EQ(symlink("elsewhere.txt", "ferrovex.log"), 0);
  auto own = File::open("ferrovex.log", OpenMode::Create);
  ASSERT_FALSE(own.ok());
  EXPECT_EQ(own.error().code, ELOOP);
  auto fresh = File::open("ferrovex.log", OpenMode::CreateNew);
  ASSERT_FALSE(fresh.ok());
  EXPECT_EQ(fresh.error().code, EEXIST);
  EXPECT_FALSE(std::filesystem::exists("elsewhere.txt"));
  auto created = File::open("new.csv", OpenMode::CreateNew);
  ASSERT_TRUE(created.ok());
  EXPECT_FALSE(File::open("new.csv", OpenMode::CreateNew).ok()) << "only when nothing is there";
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
