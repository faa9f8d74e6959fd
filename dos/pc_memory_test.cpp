// PC memory access and the shared image: bounds, byte order, bulk copies,
// the wake-up words, the checks that turn an unfit file into "no
// emulator", the locks of the emulator and of the sessions, what an
// emulator takes over at its path, and the path.
#include "dos/pc_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dos/pc_memory_image.h"

namespace fvx::dos {
namespace {

TEST(PcMemory, ReadsAndWritesLittleEndianAndRefusesOutOfRange) {
  std::vector<std::uint8_t> bytes(16);
  PcMemory memory(bytes);
  memory.write16(2, 0x1234);
  EXPECT_EQ(bytes[2], 0x34);
  EXPECT_EQ(bytes[3], 0x12);
  EXPECT_EQ(memory.read16(2), 0x1234);
  memory.write8(16, 0xAA);  // dropped
  EXPECT_EQ(memory.read8(16), 0);
  memory.write16(15, 0xBBCC);  // the byte inside lands, the one outside does not
  EXPECT_EQ(bytes[15], 0xCC);
  EXPECT_EQ(memory.read16(15), 0x00CC);
  EXPECT_TRUE(memory.contains(0, 16));
  EXPECT_FALSE(memory.contains(1, 16));
  EXPECT_FALSE(memory.contains(0xFFFFFFFF, 2));
}

// Copies that start and end off the 8-byte words, that fit a word, that are
// empty, and that run past the image's end.
TEST(PcMemory, BulkCopiesMoveEveryByteInsideAndNothingOutside) {
  constexpr std::uint32_t SIZE = 64;
  const struct {
    std::uint32_t address;
    std::size_t count;
    std::size_t inside;
  } cases[] = {{0, 64, 64}, {3, 29, 29}, {9, 7, 7}, {8, 8, 8}, {5, 0, 0}, {50, 30, 14}, {64, 4, 0}, {100, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "address " << c.address << ", " << c.count << " bytes");
    alignas(8) std::uint8_t image[SIZE];
    std::iota(std::begin(image), std::end(image), std::uint8_t{0});
    PcMemory memory(image);
    std::vector<std::uint8_t> read(c.count, 0xEE);
    memory.read_bytes(c.address, read);
    for (std::size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(read[i], i < c.inside ? static_cast<std::uint8_t>(c.address + i) : 0) << i;
    }
    std::vector<std::uint8_t> written(c.count);
    for (std::size_t i = 0; i < c.count; ++i) written[i] = static_cast<std::uint8_t>(0x80 + i);
    memory.write_bytes(c.address, written);
    for (std::uint32_t a = 0; a < SIZE; ++a) {
      const bool hit = a >= c.address && a < c.address + c.inside;
      EXPECT_EQ(image[a], hit ? static_cast<std::uint8_t>(0x80 + (a - c.address)) : a) << a;
    }
  }
}

TEST(PcMemory, WakeUpWordsAreAlignedWordsInsideTheImage) {
  alignas(8) std::uint8_t image[16] = {};
  PcMemory memory(image);
  memory.bump_and_wake(4);
  memory.bump_and_wake(4);
  memory.add32(8, 0x01020304);
  EXPECT_EQ(memory.read32(4), 2u);
  EXPECT_EQ(image[4], 2);  // little-endian, as the PC has it
  EXPECT_EQ(memory.read32(8), 0x01020304u);
  // Off a 4-byte boundary or past the end: refused.
  memory.bump_and_wake(6);
  memory.add32(14, 1);
  EXPECT_EQ(memory.read32(6), 0u);
  EXPECT_EQ(memory.read32(14), 0u);
  EXPECT_EQ(memory.read32(16), 0u);
  EXPECT_EQ(image[6], 0);
  EXPECT_EQ(image[14], 0);
}

// A sleep on a word ends when another thread bumps it or rings it; one on
// a word that no longer holds what was seen does not begin. The sleeps are far longer
// than the deadline the test waits for them, so a wake-up that got lost
// fails the test rather than slowing it.
TEST(PcMemory, SleepOnAWakeUpWordEndsWithTheBump) {
  alignas(8) std::uint8_t image[32] = {};
  PcMemory memory(image);
  constexpr auto LONG = std::chrono::seconds(120);
  constexpr auto DEADLINE = std::chrono::seconds(30);

  memory.bump_and_wake(8);
  auto changed = std::async(std::launch::async, [&] { memory.wait_while(8, 0, LONG); });
  EXPECT_EQ(changed.wait_for(DEADLINE), std::future_status::ready);

  std::atomic<bool> asleep{false};
  auto single = std::async(std::launch::async, [&] {
    const std::uint32_t seen = memory.read32(8);
    asleep = true;
    while (memory.read32(8) == seen) memory.wait_while(8, seen, LONG);
  });
  while (!asleep) std::this_thread::yield();
  memory.bump_and_wake(8);
  EXPECT_EQ(single.wait_for(DEADLINE), std::future_status::ready);

  // A wake-up without a change (the key ring): rung until the sleeper is up.
  std::atomic<bool> woken{false};
  auto rung = std::async(std::launch::async, [&] {
    memory.wait_while(12, 0, LONG);
    woken = true;
  });
  const auto until = std::chrono::steady_clock::now() + DEADLINE;
  while (!woken && std::chrono::steady_clock::now() < until) {
    memory.wake(12);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(woken);
  EXPECT_EQ(memory.read32(12), 0u);
}

TEST(LinearAddress, IsSegmentTimesSixteenPlusOffset) {
  EXPECT_EQ(linear_address(0xFFFF, 0xFFFF), 0x10FFEFu);
  EXPECT_LT(linear_address(0xFFFF, 0xFFFF), PC_MEMORY_SIZE);
}

class PcMemoryImageTest : public testing::Test {
 protected:
  std::string path = (std::filesystem::temp_directory_path() /
                      ("fvx-pcmem-test-" + std::to_string(getpid()))).string();
  void TearDown() override { unlink(path.c_str()); }
};

TEST_F(PcMemoryImageTest, CreatedImageIsSharedWithTheProgramSide) {
  auto created = PcMemoryImage::create(path);
  ASSERT_TRUE(created.ok()) << created.error().message;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, static_cast<off_t>(PC_MEMORY_SIZE));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  created.value().memory().write16(VECTOR_0D_SEGMENT_ADDRESS, 0x2000);

  auto opened = PcMemoryImage::open_existing(path);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  EXPECT_EQ(opened.value().memory().read16(VECTOR_0D_SEGMENT_ADDRESS), 0x2000);
}

TEST_F(PcMemoryImageTest, SecondEmulatorIsRefusedWhileTheFirstRuns) {
  auto first = PcMemoryImage::create(path);
  ASSERT_TRUE(first.ok());
  auto second = PcMemoryImage::create(path);
  EXPECT_FALSE(second.ok());
}

TEST_F(PcMemoryImageTest, UnfitImagesCountAsNoEmulator) {
  EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());  // missing
  {
    auto created = PcMemoryImage::create(path);
    ASSERT_TRUE(created.ok());
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());  // open to others
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(PcMemoryImage::open_existing(path).ok());
  }
  // The emulator is gone (killed: its image stays behind, unlocked).
  EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());
  auto again = PcMemoryImage::create(path);
  ASSERT_TRUE(again.ok()) << again.error().message;
  ASSERT_EQ(truncate(path.c_str(), 4096), 0);
  EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());  // wrong size
}

TEST_F(PcMemoryImageTest, TheProgramSeesTheEmulatorGo) {
  auto emulator = PcMemoryImage::create(path);
  ASSERT_TRUE(emulator.ok());
  auto program = PcMemoryImage::open_existing(path);
  ASSERT_TRUE(program.ok()) << program.error().message;
  EXPECT_TRUE(program.value().emulator_alive());
  emulator = Error{};  // the emulator's open is closed, as by its death
  EXPECT_FALSE(program.value().emulator_alive());
}

TEST_F(PcMemoryImageTest, ASessionByteLockedByOneProgramIsRefusedToAnother) {
  constexpr std::uint32_t SESSION_1 = 0x10000;
  constexpr std::uint32_t SESSION_3 = 0x11800;
  auto emulator = PcMemoryImage::create(path);
  ASSERT_TRUE(emulator.ok());
  auto first = PcMemoryImage::open_existing(path);
  auto second = PcMemoryImage::open_existing(path);
  ASSERT_TRUE(first.ok() && second.ok());
  ASSERT_TRUE(first.value().lock_byte(SESSION_1));
  EXPECT_TRUE(first.value().lock_byte(SESSION_1)) << "taking it again is harmless";
  EXPECT_FALSE(first.value().byte_locked_by_other(SESSION_1));
  EXPECT_TRUE(second.value().byte_locked_by_other(SESSION_1));
  EXPECT_FALSE(second.value().lock_byte(SESSION_1));
  EXPECT_TRUE(second.value().lock_byte(SESSION_3));
  // The session locks are not the emulator's: it is still seen alive, and
  // the program's locks do not make an emulator of it.
  EXPECT_TRUE(first.value().emulator_alive());
  first.value().unlock_byte(SESSION_1);
  EXPECT_TRUE(second.value().lock_byte(SESSION_1));
  // A program that ends gives its sessions up.
  second = Error{};
  EXPECT_TRUE(first.value().lock_byte(SESSION_3));
}

// What stands at the image's path when an emulator starts.
struct FoundFile {
  const char* name;
  std::string (*make)(const std::string& path);  // the bytes it holds, to check they stay
  bool taken_over;
};

std::string write_file(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
  return bytes;
}

const FoundFile FOUND_FILES[] = {
    {"EmptyPrivateFile", [](const std::string& p) { return write_file(p, "", 0600); }, true},
    {"StaleImage", [](const std::string& p) { return write_file(p, std::string(PC_MEMORY_SIZE, 'x'), 0600); }, true},
    {"FileOfAnotherSize", [](const std::string& p) { return write_file(p, "the user's notes", 0600); }, false},
    {"FileOpenToOthers", [](const std::string& p) { return write_file(p, std::string(PC_MEMORY_SIZE, 'x'), 0644); },
     false},
    {"FileWithASecondName",
     [](const std::string& p) {
       std::string bytes = write_file(p + ".other", std::string(PC_MEMORY_SIZE, 'x'), 0600);
       link((p + ".other").c_str(), p.c_str());
       return bytes;
     },
     false},
    {"SymbolicLink",
     [](const std::string& p) {
       std::string bytes = write_file(p + ".other", "", 0600);
       symlink((p + ".other").c_str(), p.c_str());
       return bytes;
     },
     false},
    {"Directory",
     [](const std::string& p) {
       mkdir(p.c_str(), 0700);
       return std::string();
     },
     false},
};

void PrintTo(const FoundFile& f, std::ostream* os) { *os << f.name; }

class FoundAtThePath : public PcMemoryImageTest, public testing::WithParamInterface<FoundFile> {
 protected:
  void TearDown() override {
    rmdir(path.c_str());
    unlink((path + ".other").c_str());
    PcMemoryImageTest::TearDown();
  }
};

TEST_P(FoundAtThePath, OnlyAStaleImageOfOursIsTakenOver) {
  const FoundFile& found = GetParam();
  const std::string bytes = found.make(path);
  struct stat before {};
  ASSERT_EQ(lstat(path.c_str(), &before), 0);
  {
    auto created = PcMemoryImage::create(path);
    ASSERT_EQ(created.ok(), found.taken_over) << (created.ok() ? "" : created.error().message);
    if (created.ok()) {
      EXPECT_EQ(created.value().memory().read8(PC_MEMORY_SIZE - 1), 0) << "taken over as zeros";
      created.value().unlink_file();
      EXPECT_NE(access(path.c_str(), F_OK), 0) << "removed on the way out";
      return;
    }
  }
  // Refused: the file is as it was, and still there.
  struct stat after {};
  ASSERT_EQ(lstat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (S_ISREG(after.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Emulator, FoundAtThePath, testing::ValuesIn(FOUND_FILES),
                         [](const testing::TestParamInfo<FoundFile>& p) { return p.param.name; });

TEST_F(PcMemoryImageTest, AStaleImageAProgramStillWorksInIsNotTakenOver) {
  {
    auto dead = PcMemoryImage::create(path);
    ASSERT_TRUE(dead.ok());
    auto program = PcMemoryImage::open_existing(path);
    ASSERT_TRUE(program.ok());
    ASSERT_TRUE(program.value().lock_byte(0x10000));
    dead = Error{};
    EXPECT_FALSE(PcMemoryImage::create(path).ok()) << "the program is still in it";
  }
  EXPECT_TRUE(PcMemoryImage::create(path).ok());
}

TEST_F(PcMemoryImageTest, TheEmulatorRemovesOnlyTheFileItCreated) {
  auto created = PcMemoryImage::create(path);
  ASSERT_TRUE(created.ok());
  // Someone put another file in the image's place meanwhile.
  ASSERT_EQ(unlink(path.c_str()), 0);
  write_file(path, "another file", 0600);
  created.value().unlink_file();
  EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

// The environment as a test sets it, put back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PcMemoryPath, EnvironmentWinsWhenSetAndNotEmpty) {
  ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
  setenv("FERROVEX_PCMEM", "/tmp/some-image", 1);
  EXPECT_EQ(pc_memory_path(), "/tmp/some-image");
  setenv("FERROVEX_PCMEM", "", 1);
  EXPECT_EQ(pc_memory_path(), "/dev/shm/ferrovex-pcmem-" + std::to_string(getuid()));
  unsetenv("FERROVEX_PCMEM");
}

TEST(PcMemoryPath, TheRuntimeDirectoryOnlyWhenItIsTheUsersOwnAndClosed) {
  ScopedEnvironment image("FERROVEX_PCMEM", nullptr);
  const std::string dir = (std::filesystem::temp_directory_path() / ("fvx-runtime-" + std::to_string(getpid()))).string();
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string shm = "/dev/shm/ferrovex-pcmem-" + std::to_string(getuid());
  struct Case {
    const char* value;
    mode_t mode;
    std::string expected;
  } const cases[] = {
      {dir.c_str(), 0700, dir + "/ferrovex-pcmem"},
      {dir.c_str(), 0750, shm},  // others may enter it
      {dir.c_str(), 0777, shm},  // others may put a file in the image's place
      {"relative/dir", 0700, shm},
      {"", 0700, shm},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(dir.c_str(), c.mode), 0);
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.value);
    EXPECT_EQ(pc_memory_path(), c.expected) << c.value << " mode " << std::oct << c.mode;
  }
  {
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", (dir + "/missing").c_str());
    EXPECT_EQ(pc_memory_path(), shm);
  }
  rmdir(dir.c_str());
}

}  // namespace
}  // namespace fvx::dos
