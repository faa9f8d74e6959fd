// Credential files: what stands at the name decides whether it is replaced,
// nothing is ever written into a file or through a link that is not the
// user's own, and a failed write leaves the old file whole.
#include "dos/private_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>

#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"

namespace fvx::dos {
namespace {

// Another user's id, for files a test hands over to someone else.
constexpr uid_t OTHER_USER = 65534;

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The bytes of a regular file (no link followed), else empty.
std::string contents(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_plain(const std::string& name, const std::string& text, mode_t mode) {
  std::ofstream(name, std::ios::binary) << text;
  chmod(name.c_str(), mode);
}

// Nothing but the named files: no new file left beside them.
std::size_t files_in_directory() {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++n;
  }
  return n;
}

class PrivateFile : public testing::Test {
 protected:
  fvx::test::ScopedWorkingDirectory dir_{"fvx-private"};
};

// What a save meets at "CUSTVAR.xfr", and what must come of it.
struct Target {
  const char* name;
  bool (*plant)();  // false: the case cannot be set up here (it is skipped)
  int refused;      // 0: the save replaces it
};

const Target TARGETS[] = {
    {"Nothing", [] { return true; }, 0},
    {"OwnFileOpenToOthers", [] { write_plain("CUSTVAR.xfr", "old", 0666); return true; }, 0},
    {"LinkToAFileOfAnother",
     [] {
       write_plain("theirs.txt", "theirs", 0666);
       return symlink("theirs.txt", "CUSTVAR.xfr") == 0;
     },
     ELOOP},
    {"DanglingLink", [] { return symlink("planted.txt", "CUSTVAR.xfr") == 0; }, ELOOP},
    {"Directory", [] { return mkdir("CUSTVAR.xfr", 0777) == 0; }, EISDIR},
    {"Fifo", [] { return mkfifo("CUSTVAR.xfr", 0666) == 0; }, EPERM},
    {"FileOfAnotherUser",
     [] {
       write_plain("CUSTVAR.xfr", "theirs", 0666);
       return geteuid() == 0 && chown("CUSTVAR.xfr", OTHER_USER, OTHER_USER) == 0;
     },
     EPERM},
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class PrivateFileTarget : public PrivateFile, public testing::WithParamInterface<Target> {};

TEST_P(PrivateFileTarget, OnlyNothingOrTheUsersOwnFileIsReplaced) {
  const Target& t = GetParam();
  if (!t.plant()) GTEST_SKIP() << "cannot set up " << t.name << " here (another user's file needs root)";
  struct stat before {};
  const bool existed = lstat("CUSTVAR.xfr", &before) == 0;
  const std::string before_bytes = contents("CUSTVAR.xfr");
  const std::string planted_bytes = contents("theirs.txt");
  const std::size_t files_before = files_in_directory();

  const PrivateFileResult result = replace_private_file("CUSTVAR.xfr", bytes_of("secret"));
  if (t.refused == 0) {
    ASSERT_TRUE(result.ok()) << result.error;
    struct stat st {};
    ASSERT_EQ(lstat("CUSTVAR.xfr", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(contents("CUSTVAR.xfr"), "secret");
    EXPECT_EQ(files_in_directory(), files_before + (existed ? 0 : 1));
    return;
  }
  EXPECT_EQ(result.failed, PrivateFileResult::Failed::Opening);
  EXPECT_EQ(result.error, t.refused);
  struct stat after {};
  ASSERT_EQ(lstat("CUSTVAR.xfr", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (S_ISREG(after.st_mode)) {
    EXPECT_EQ(contents("CUSTVAR.xfr"), before_bytes);
  }
  EXPECT_EQ(contents("theirs.txt"), planted_bytes) << "nothing reached the link's target";
  EXPECT_FALSE(std::filesystem::exists("planted.txt"));
  EXPECT_EQ(files_in_directory(), files_before) << "no new file left behind";
}

INSTANTIATE_TEST_SUITE_P(Save, PrivateFileTarget, testing::ValuesIn(TARGETS),
                         [](const testing::TestParamInfo<Target>& p) { return p.param.name; });

TEST_F(PrivateFile, AFailedWriteLeavesTheOldFileWhole) {
  write_plain("CUSTVAR.xfr", "the old specification", 0600);
  PrivateFileResult result;
  {
    // The disk fills up after 4 bytes of the new file.
    fvx::test::FileSizeLimit full(4);
    ASSERT_TRUE(full.set());
    result = replace_private_file("CUSTVAR.xfr", bytes_of("a longer new specification"));
  }
  EXPECT_EQ(result.failed, PrivateFileResult::Failed::Writing);
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_EQ(contents("CUSTVAR.xfr"), "the old specification");
  EXPECT_EQ(files_in_directory(), 1u) << "the new file is gone again";
}

TEST_F(PrivateFile, ModeIs0600WhateverTheUmask) {
  const mode_t old = umask(0277);
  const PrivateFileResult result = replace_private_file("logon.dat", bytes_of("defaults"));
  umask(old);
  ASSERT_TRUE(result.ok());
  struct stat st {};
  ASSERT_EQ(stat("logon.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(PrivateFile, AFileWrittenAsItGoesIsInItsPlaceAtOnce) {
  write_plain("theirs.txt", "theirs", 0666);
  ASSERT_EQ(symlink("theirs.txt", "trace.txt"), 0);
  auto refused = create_private_file("trace.txt");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, ELOOP);
  ASSERT_EQ(unlink("trace.txt"), 0);

  write_plain("trace.txt", "an old trace", 0644);
  auto created = create_private_file("trace.txt");
  ASSERT_TRUE(created.ok()) << created.error().message;
  ASSERT_TRUE(created.value().write_all(std::string("screens")));
  EXPECT_EQ(contents("trace.txt"), "screens");
  struct stat st {};
  ASSERT_EQ(stat("trace.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(contents("theirs.txt"), "theirs");
}

}  // namespace
}  // namespace fvx::dos
