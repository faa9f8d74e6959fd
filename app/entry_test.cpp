#include "app/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "session/session.h"
#include "testing/fake_emulator.h"

namespace fvx {
namespace {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_session_state();
    setenv("FERROVEX_PCMEM", "/nonexistent/ferrovex-pcmem", 1);
  }
  void TearDown() override {
    unsetenv("FERROVEX_PCMEM");
    reset_session_state();
  }
};

TEST_F(EntryTest, NoEmulatorEndsWithCodeOne) {
  const char* args[] = {"ferrovex"};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(program_main(1, args), EXIT_STARTUP_FAILED);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Emulation Not Running"), std::string::npos);
}

TEST_F(EntryTest, OnlyNonDisplaySessionsEndsWithCodeTwoAlsoInBatch) {
  testing::FakeEmulator emu({false, false});
  for (int argc : {1, 2}) {
    emu.install();
    const char* args[] = {"ferrovex", "/Bjobs.lst"};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(program_main(argc, args), EXIT_NO_DISPLAY_SESSION);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("No Active Display Sessions Running"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace fvx
