// `emu5250 serve` resident beside a test or benchmark that runs the
// program's own code in its process: the emulator at the current
// directory's image, found by the session layer, and the keyboard table
// that a first start would have loaded.
#pragma once

#include <sys/types.h>

#include <string>

namespace fvx::test {

class ServedEmulator {
 public:
  // `emu5250 serve --database host.db OPTIONS` at ./pcmem, which
  // FERROVEX_PCMEM names for this process from now on; waits up to
  // `seconds` for find_emulator to see it. Its output goes to emu5250.out.
  explicit ServedEmulator(const std::string& options = "", int seconds = 20);
  // Forgets the session state, ends the emulator and unsets FERROVEX_PCMEM.
  ~ServedEmulator();
  ServedEmulator(const ServedEmulator&) = delete;
  ServedEmulator& operator=(const ServedEmulator&) = delete;

  bool found() const { return found_; }
  // The emulator's process (the benchmarks read its processor time).
  pid_t pid() const { return pid_; }
  // What the emulator wrote, for a failure's message.
  std::string output() const;

 private:
  std::string directory_;
  pid_t pid_ = -1;
  bool found_ = false;
};

// Loads the directory's scancode.tbl into the program's scan code table.
[[nodiscard]] bool load_scan_code_table(const std::string& file = "scancode.tbl");

}  // namespace fvx::test
