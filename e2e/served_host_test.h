// A test of the program's own code beside `emu5250 serve` with the demo
// host: a private working directory readied as a user's, the keyboard
// table loaded, the headless toolkit started (no help file) and an empty
// current specification.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "e2e/served_emulator.h"
#include "testing/temp_dir.h"

namespace fvx::test {

class ServedHostTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Signs on and starts the host application as the interactive log-on
  // does, leaving logged_on 1 and current_logon set.
  void sign_on_as_the_menus_do();

  ScopedWorkingDirectory dir_;
  std::unique_ptr<ServedEmulator> emulator_;
};

}  // namespace fvx::test
