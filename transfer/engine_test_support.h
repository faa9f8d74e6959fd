// Shared pieces of the transfer engine's loop tests: a fake emulator with
// the scripted transfer host on its first session, a private working
// directory for the PC files, the current specification reset, and
// requests built the way the batch runner builds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "records/transfer_request.h"
#include "testing/fake_emulator.h"
#include "testing/transfer_host.h"

namespace fvx::test {

// The keyboard as the waits test it: keys pressed by the test (often from
// the host's answers) wait until they are read.
class ScriptedKeyboard final : public dos::KeyboardTest {
 public:
  void press(int code) { waiting_.push_back(code); }
  bool key_waiting() override { return !waiting_.empty(); }
  int read_key() override;
  int keys_read = 0;

 private:
  std::vector<int> waiting_;
};

class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A request of this system type in this direction for a view "NAME" of
  // type letter `type`, PC file `file` in `format`.
  TransferRequest make_request(std::uint16_t system_type, std::uint16_t direction, int format,
                               const std::string& view = "VIEW", char type = 'R',
                               const std::string& file = "pc.dat");
  // current_spec's system type text and format digit, as the runner loads them.
  void set_spec(const std::string& system_type, int format);

  static std::string read_file(const std::string& name);
  static void write_file(const std::string& name, const std::string& bytes);
  static std::vector<std::uint8_t> ebcdic(const std::string& ascii);
  static std::string ascii(const std::vector<std::uint8_t>& ebcdic);

  FakeEmulator emu;
  TransferHost host{emu};
  ScriptedKeyboard keyboard;

 private:
  std::string old_directory_;
  std::string directory_;
};

}  // namespace fvx::test
