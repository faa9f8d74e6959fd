/*
 * Runs the program in batch beside the emulator, in a directory of its own, and collects what it
 * leaves there. run() wraps the line from command() in timeout(1), waits for it, then reads the
 * log and standard error back from files. Background starts the same command in a child process
 * and follows it by polling the log, a process id file and waitpid. Both use the same file names,
 * so one directory serves one run at a time.
 */
#include "e2e/batch_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/shell.h"
#include "e2e/text_files.h"

namespace fvx::test {

namespace {

// timeout(1)'s own codes: the limit ran out (124), or the run had to be killed (137).
constexpr int TIMED_OUT = 124;
constexpr int KILLED_AFTER_TIME_OUT = 137;

}  // namespace

// dir_ is declared before directory_, so the directory exists when its path is taken. A failed
// step does not throw: the object stays usable and ready() is false.
BatchRun::BatchRun(const HostData& host) : directory_(dir_.path().string()) {
  const std::string failed = prepare_working_directory(directory_, host);
  ready_ = failed.empty();
  if (!ready_) ADD_FAILURE() << "cannot ready the working directory: " << failed;
}

void BatchRun::save(const std::string& name, const SpecOptions& options) const {
  if (!save_spec(name, options)) ADD_FAILURE() << "cannot save " << name;
}

std::string BatchRun::command(const std::string& list, const RunOptions& options) const {
  return emulator_run_command(directory_, "/B" + list, options);
}

RunResult BatchRun::run(const std::string& list, const RunOptions& options, int limit_seconds) const {
  // The command starts with cd, a shell builtin, so timeout needs sh -c around it. Its exec puts
  // the emulator in that shell's place, where it gets timeout's SIGTERM itself, and SIGKILL five
  // seconds later.
  const std::string line = "timeout -k 5 " + std::to_string(limit_seconds) + " sh -c " +
                           shell_quoted(command(list, options)) + " </dev/null >" +
                           shell_quoted(directory_ + "/stdout.txt") + " 2>" +
                           shell_quoted(directory_ + "/stderr.txt");
  const auto started = std::chrono::steady_clock::now();
  RunResult result;
  const int code = run_shell(line);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.exit_code = code == TIMED_OUT || code == KILLED_AFTER_TIME_OUT ? -1 : code;
  result.log = without_cr(read_text(directory_ + "/ferrovex.log"));
  result.error_output = read_text(directory_ + "/stderr.txt");
  return result;
}

RunResult BatchRun::run_list(const std::string& lines, const RunOptions& options, int limit_seconds) const {
  if (!write_text(directory_ + "/jobs.lst", lines)) ADD_FAILURE() << "cannot write jobs.lst";
  return run("jobs.lst", options, limit_seconds);
}

std::string BatchRun::trace() const { return read_text(directory_ + "/trace.txt"); }

BatchRun::Background::Background(const BatchRun& run, const std::string& list,
                                 const std::string& emulator_options)
    : run_(run) {
  // An earlier run's file would make program() return a process id that is no longer this run's.
  std::filesystem::remove(run.directory() + "/ferrovex.pid");
  RunOptions options;
  options.emulator_options = emulator_options;
  // The word "program" becomes $0, and ferrovex with its arguments becomes "$@". exec keeps the
  // process id, so the $$ written before it is ferrovex's own.
  options.wrapper = "sh -c 'echo $$ > ferrovex.pid; exec \"$@\"' program";
  const std::string line = run.command(list, options) + " </dev/null >" +
                           shell_quoted(run.directory() + "/stdout.txt") + " 2>" +
                           shell_quoted(run.directory() + "/stderr.txt");
  emulator_ = fork();
  if (emulator_ == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Parent and child both set the group, so it exists whichever runs first and stop() can signal
  // it.
  if (emulator_ > 0) setpgid(emulator_, emulator_);
}

BatchRun::Background::~Background() { stop(); }

pid_t BatchRun::Background::program() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (program_ <= 0 && std::chrono::steady_clock::now() < until) {
    std::ifstream(run_.directory() + "/ferrovex.pid") >> program_;
    if (program_ <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return program_;
}

bool BatchRun::Background::wait_for_log(const std::string& text, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string BatchRun::Background::log() const {
  return without_cr(read_text(run_.directory() + "/ferrovex.log"));
}

int BatchRun::Background::wait_for_exit(int seconds) {
  if (emulator_ <= 0) return -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The status is asked for before the clock, so even a limit of 0 seconds notices an emulator
  // that has ended.
  for (;;) {
    int status = 0;
    if (waitpid(emulator_, &status, WNOHANG) == emulator_) {
      emulator_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The negative id signals the whole group. ferrovex is also killed by its own id, in case it is in
// another group, but that id is known only after program() has read it. The last waitpid leaves no
// zombie.
void BatchRun::Background::stop() {
  if (emulator_ <= 0) return;
  kill(-emulator_, SIGKILL);
  if (program_ > 0) kill(program_, SIGKILL);
  int status = 0;
  waitpid(emulator_, &status, 0);
  emulator_ = -1;
}

}  // namespace fvx::test
