/*
 * Runs `emu5250 serve` as a child process and waits until the session layer of this process finds
 * it. FERROVEX_PCMEM is set before the fork, so that the child inherits the same image path the
 * test looks at. The destructor clears the session state first, then ends the child and reaps it.
 * The scan code table is loaded by a separate call into the program's global table.
 */
#include "e2e/served_emulator.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "dos/files.h"
#include "e2e/e2e_programs.h"
#include "e2e/shell.h"
#include "e2e/text_files.h"
#include "session/scan_codes.h"
#include "session/session.h"

namespace fvx::test {

ServedEmulator::ServedEmulator(const std::string& options, int seconds)
    : directory_(std::filesystem::current_path().string()) {
  setenv("FERROVEX_PCMEM", (directory_ + "/pcmem").c_str(), 1);
  // With exec the shell becomes the emulator, so pid_ is the emulator's own and SIGTERM reaches
  // it. `options` goes in unquoted and may hold several words.
  const std::string line = "exec " + shell_quoted(programs().emu5250) + " serve --database host.db " +
                           options + " </dev/null >emu5250.out 2>&1";
  pid_ = fork();
  if (pid_ == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit keeps the child from running the test program's exit
    // handlers.
    _exit(127);
  }
  if (pid_ < 0) return;
  reset_session_state();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The state is cleared after each failed look but not after the one that succeeds, so what that
  // one found stays for the test.
  while (!(found_ = find_emulator() == 0) && std::chrono::steady_clock::now() < until) {
    reset_session_state();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

ServedEmulator::~ServedEmulator() {
  reset_session_state();
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  unsetenv("FERROVEX_PCMEM");
}

std::string ServedEmulator::output() const { return read_text(directory_ + "/emu5250.out"); }

bool load_scan_code_table(const std::string& file) {
  auto table = dos::read_whole_file(file);
  // The size must match exactly, as the copy below always reads the whole table's length.
  if (!table.ok() || table.value().size() != sizeof scan_code_table) return false;
  std::memcpy(scan_code_table.data(), table.value().data(), sizeof scan_code_table);
  return true;
}

}  // namespace fvx::test
