// What the fault tests share: a private working directory made ready the
// way a user's is (`emu5250 init`, the demo set-up, a host database of its
// own, optionally with the benchmark records), transfer specifications
// written by the program's own save code, and `emu5250 run [faults] --
// ferrovex /BLIST` with its exit code, run log, standard error and elapsed
// time. Every run has a hard time limit, so that a hang fails the test
// instead of stopping the suite.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "testing/temp_dir.h"

namespace fvx::faults {

std::string read_text(const std::string& name);
void write_text(const std::string& name, const std::string& text);
// The text with its CR bytes taken out (the run log ends its lines CR LF).
std::string without_cr(const std::string& text);
int count_of(const std::string& text, const std::string& what);

struct SpecOptions {
  std::string view = "CUSTRD";
  std::string view_type = "Read";
  std::string direction = "Receive";
  std::string format = "0- Variable Length Fields";
  std::string pc_file;  // empty: NAME.DAT
  std::string member;
  std::string member_type = "Other";
  std::string record_length;
};

// A download of the view into the PC file in the format (menu text), and an
// upload of the PC file into the Enter view.
SpecOptions download(const std::string& view, const std::string& format, const std::string& pc_file);
SpecOptions upload(const std::string& view, const std::string& format, const std::string& pc_file);

struct RunResult {
  int exit_code = -1;  // -1: killed by a signal or by the time limit
  std::string log;     // ferrovex.log without its CR bytes
  std::string error_output;
  double seconds = 0;
};

class FaultRun {
 public:
  // `records` benchmark records in the host database (view BIGRD, Enter
  // view BIGEN); 0 leaves the demo database alone.
  explicit FaultRun(std::int64_t records = 0);

  const std::string& directory() const { return directory_; }
  // NAME.xfr in the directory (which is the current one for the test).
  void save(const std::string& name, const SpecOptions& options = {});

  // emu5250 run EMULATOR_OPTIONS -- [WRAPPER] ferrovex /BLIST, in the
  // directory, ended after `limit_seconds`. `wrapper` is a shell prefix put
  // before the program (ulimit, a changed directory and such).
  RunResult run(const std::string& list, const std::string& emulator_options = "", int limit_seconds = 120,
                const std::string& wrapper = "");
  RunResult run_list(const std::string& lines, const std::string& emulator_options = "", int limit_seconds = 120);

  // The command line that run() uses, for tests that start it themselves.
  std::string command(const std::string& list, const std::string& emulator_options,
                      const std::string& wrapper = "") const;

  // The same run in the background, in a process group of its own: the
  // emulator's process id, and ferrovex's (read from a file its wrapper
  // writes) once it has started.
  class Background {
   public:
    Background(const FaultRun& run, const std::string& list, const std::string& emulator_options);
    ~Background();  // ends the whole group
    pid_t emulator() const { return emulator_; }
    pid_t program();  // waits up to 10 seconds; -1 when it did not start
    // Waits up to `seconds` for the run log to hold `text`.
    bool wait_for_log(const std::string& text, int seconds);
    std::string log() const;
    void stop();

   private:
    const FaultRun& run_;
    pid_t emulator_ = -1;
    pid_t program_ = -1;
  };

 private:
  testing::ScopedWorkingDirectory dir_{"ferrovex-faults"};
  std::string directory_;
};

// The programs beside the tests.
const char* ferrovex_program();
const char* emu5250_program();

}  // namespace fvx::faults
