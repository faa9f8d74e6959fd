// A whole batch run for the end-to-end tests: a private working directory
// made ready the way a user's is, transfer specifications saved in it by
// the program's own code, and `emu5250 run [options] -- ferrovex /BLIST`
// with its exit code, run log, standard error and elapsed time. Every run
// has a hard time limit, so that a hang fails the test instead of stopping
// the suite. Set-up failures are reported to the running test.
#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/e2e_programs.h"
#include "e2e/spec_writer.h"
#include "testing/temp_dir.h"

namespace fvx::test {

struct RunResult {
  int exit_code = -1;  // -1: killed by a signal or by the time limit
  std::string log;     // ferrovex.log without its CR bytes
  std::string error_output;
  double seconds = 0;
};

class BatchRun {
 public:
  // A fresh directory, entered for the run's lifetime, with host.db as
  // `host` says.
  explicit BatchRun(const HostData& host = {});

  // Whether the directory was made ready (the failure is reported already).
  bool ready() const { return ready_; }
  const std::string& directory() const { return directory_; }

  // NAME.xfr in the directory (which is the current one for the test).
  void save(const std::string& name, const SpecOptions& options = {}) const;

  // The run of the list file in the directory, ended after `limit_seconds`.
  RunResult run(const std::string& list, const RunOptions& options = {}, int limit_seconds = 120) const;
  // The same with the list's lines written to jobs.lst first.
  RunResult run_list(const std::string& lines, const RunOptions& options = {}, int limit_seconds = 120) const;

  // The command line that run() uses, for tests that start it themselves.
  std::string command(const std::string& list, const RunOptions& options = {}) const;
  // The emulator's trace of the last run (with options.trace).
  std::string trace() const;

  // The same run in the background, in a process group of its own: the
  // emulator's process id, and ferrovex's (read from a file its wrapper
  // writes) once it has started.
  class Background {
   public:
    Background(const BatchRun& run, const std::string& list, const std::string& emulator_options);
    ~Background();  // ends the whole group
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    pid_t emulator() const { return emulator_; }
    pid_t program();  // waits up to 10 seconds; -1 when it did not start
    // Waits up to `seconds` for the run log to hold `text`.
    bool wait_for_log(const std::string& text, int seconds);
    std::string log() const;
    // Waits up to `seconds` for the emulator to end: its exit status, or -1
    // when it did not end in time (it is then left running).
    int wait_for_exit(int seconds);
    void stop();

   private:
    const BatchRun& run_;
    pid_t emulator_ = -1;
    pid_t program_ = -1;
  };

 private:
  ScopedWorkingDirectory dir_{"ferrovex-e2e"};
  std::string directory_;
  bool ready_ = false;
};

}  // namespace fvx::test
