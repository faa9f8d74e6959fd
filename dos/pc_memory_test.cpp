// PC memory access and the shared image: bounds, byte order, the checks
// that turn an unfit file into "no emulator", and the image's path.
#include "dos/pc_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
  }
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());  // open to others
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(truncate(path.c_str(), 4096), 0);
  EXPECT_FALSE(PcMemoryImage::open_existing(path).ok());  // wrong size
}

TEST(PcMemoryPath, EnvironmentWinsWhenSetAndNotEmpty) {
  setenv("FERROVEX_PCMEM", "/tmp/some-image", 1);
  EXPECT_EQ(pc_memory_path(), "/tmp/some-image");
  setenv("FERROVEX_PCMEM", "", 1);
  EXPECT_EQ(pc_memory_path(), "/dev/shm/ferrovex-pcmem-" + std::to_string(getuid()));
  unsetenv("FERROVEX_PCMEM");
}

}  // namespace
}  // namespace fvx::dos
