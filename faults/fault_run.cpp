/*
 * Builds the shell lines that run ferrovex under the emulator in a temporary directory, and turns
 * what a run leaves there into text and exit codes for a test to check. The constructor prepares
 * the directory, save() and run_list() put specifications and a batch list into it, and command()
 * composes the line that both run() and Background start. run() waits for the end under a time
 * limit, while Background returns at once and is followed through the log and a process id file.
 * Both use fixed file names, so two runs at once in one directory would mix their output.
 */
#include "faults/fault_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "dos/files.h"
#include "specs/spec_file.h"
#include "specs/transfer_spec.h"

namespace fvx::faults {

namespace {

// Nothing is special to the shell inside single quotes except the quote itself, which closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A file that cannot be read gives the same empty text as an empty file, so pollers may call this
// before the file exists.
std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

// A failed assertion leaves only this function; the caller carries on with the test already marked
// as failed.
void write_text(const std::string& name, const std::string& text) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok()) << name;
  ASSERT_TRUE(file.value().write_all(text)) << name;
}

std::string without_cr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// The search resumes one character after a match, so overlapping matches count: "aa" is found
// twice in "aaa".
int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

SpecOptions download(const std::string& view, const std::string& format, const std::string& pc_file) {
  SpecOptions options;
  options.view = view;
  options.format = format;
  options.pc_file = pc_file;
  return options;
}

SpecOptions upload(const std::string& view, const std::string& format, const std::string& pc_file) {
  SpecOptions options = download(view, format, pc_file);
  options.view_type = "Enter";
  options.direction = "Send";
  return options;
}

// Expectations are used because a fatal assertion cannot return from a constructor. The database
// commands name host.db without a path, so they rely on dir_ having made the directory current,
// and generate needs the database that create made.
FaultRun::FaultRun(std::int64_t records) : directory_(dir_.path().string()) {
  EXPECT_EQ(shell(shell_quoted(EMU5250_PROGRAM) + " init " + shell_quoted(directory_) + " >/dev/null"), 0);
  EXPECT_EQ(shell(shell_quoted(DEMO_SETUP_PROGRAM) + " " + shell_quoted(directory_)), 0);
  EXPECT_EQ(shell(shell_quoted(HOSTSIM_DB_PROGRAM) + " create host.db demo_host.sql >/dev/null"), 0);
  if (records > 0) {
    EXPECT_EQ(shell(shell_quoted(HOSTSIM_DB_PROGRAM) + " generate host.db " + std::to_string(records) + " 10 >/dev/null"), 0);
  }
}

void FaultRun::save(const std::string& name, const SpecOptions& options) {
  TransferSpec spec{};
  set_spec_text(spec.system_type, "AS/400");
  reset_spec(spec);
  // These fields are filled in after reset_spec, so that it cannot undo them.
  set_spec_text(spec.name, name);
  set_spec_text(spec.view_name, options.view);
  set_spec_text(spec.view_type, options.view_type);
  set_spec_text(spec.direction, options.direction);
  set_spec_text(spec.file_format, options.format);
  set_spec_text(spec.pc_file_name, options.pc_file.empty() ? name + ".DAT" : options.pc_file);
  set_spec_text(spec.member, options.member);
  set_spec_text(spec.member_type, options.member_type);
  set_spec_text(spec.record_length, options.record_length);
  set_spec_text(spec.user_id, "FVXUSER");
  set_spec_text(spec.password, "FVXPASS");
  set_spec_text(spec.app_user_id, "FVX1");
  set_spec_text(spec.app_password, "PW01");
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, {}).ok()) << name;
}

// The list, the emulator options and the wrapper go in unquoted, so the shell splits them into
// words; a caller quotes whatever must stay together.
std::string FaultRun::command(const std::string& list, const std::string& emulator_options,
                              const std::string& wrapper) const {
  // exec: the shell becomes the emulator, whose process id the caller has.
  return "cd " + shell_quoted(directory_) + " && FERROVEX_PCMEM=" + shell_quoted(directory_ + "/pcmem") + " exec " +
         shell_quoted(EMU5250_PROGRAM) + " run --database " + shell_quoted(directory_ + "/host.db") + " --trace trace.txt " +
         emulator_options + " -- " + wrapper + " " + shell_quoted(FERROVEX_PROGRAM) + " /B" + list;
}

// The finished command is quoted once more to reach sh -c as one argument. timeout sends TERM at
// the limit and KILL five seconds later, giving 124 or 137, and both become -1.
RunResult FaultRun::run(const std::string& list, const std::string& emulator_options, int limit_seconds,
                        const std::string& wrapper) {
  // timeout(1) ends a run that hangs; its 124 or 137 is no exit code of the program.
  const std::string line = "timeout -k 5 " + std::to_string(limit_seconds) + " sh -c " +
                           shell_quoted(command(list, emulator_options, wrapper)) + " </dev/null >" +
                           shell_quoted(directory_ + "/stdout.txt") + " 2>" + shell_quoted(directory_ + "/stderr.txt");
  const auto started = std::chrono::steady_clock::now();
  RunResult result;
  const int code = shell(line);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.exit_code = code == 124 || code == 137 ? -1 : code;
  result.log = without_cr(read_text(directory_ + "/ferrovex.log"));
  result.error_output = read_text(directory_ + "/stderr.txt");
  return result;
}

RunResult FaultRun::run_list(const std::string& lines, const std::string& emulator_options, int limit_seconds) {
  write_text(directory_ + "/jobs.lst", lines);
  return run("jobs.lst", emulator_options, limit_seconds);
}

FaultRun::Background::Background(const FaultRun& run, const std::string& list, const std::string& emulator_options)
    : run_(run) {
  // An id left by an earlier run would otherwise be taken by program() for the new one.
  std::filesystem::remove(run.directory() + "/ferrovex.pid");
  // The shell writes its own process id and then becomes the program through exec, so the id stays
  // right. The word "program" only fills $0; the real command arrives in "$@".
  const std::string wrapper = "sh -c 'echo $$ > ferrovex.pid; exec \"$@\"' program";
  const std::string line = run.command(list, emulator_options, wrapper) + " </dev/null >" +
                           shell_quoted(run.directory() + "/stdout.txt") + " 2>" +
                           shell_quoted(run.directory() + "/stderr.txt");
  // The line is composed before the fork, leaving the child little to do but exec. If fork fails,
  // emulator_ is -1 and stop() does nothing.
  emulator_ = fork();
  if (emulator_ == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Parent and child both set the group, so it exists whichever runs first, and stop() can signal
  // it straight away.
  if (emulator_ > 0) setpgid(emulator_, emulator_);
}

FaultRun::Background::~Background() { stop(); }

// A missing or still empty file leaves program_ at -1 and is read again after 20 ms. Once found,
// the id is kept and later calls return at once.
pid_t FaultRun::Background::program() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (program_ <= 0 && std::chrono::steady_clock::now() < until) {
    std::ifstream(run_.directory() + "/ferrovex.pid") >> program_;
    if (program_ <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return program_;
}

// The text is compared with the log after its CR bytes are gone, so a line end in it must be a
// plain "\n". With 0 seconds the log is not looked at.
bool FaultRun::Background::wait_for_log(const std::string& text, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string FaultRun::Background::log() const { return without_cr(read_text(run_.directory() + "/ferrovex.log")); }

void FaultRun::Background::stop() {
  // Makes a second call, such as the destructor's after an explicit stop(), harmless; negating -1
  // below would address process 1.
  if (emulator_ <= 0) return;
  kill(-emulator_, SIGKILL);
  // The program's id is known only if program() has read it; this reaches it even outside the
  // emulator's group.
  if (program_ > 0) kill(program_, SIGKILL);
  int status = 0;
  // Collects the killed emulator so that no zombie stays behind.
  waitpid(emulator_, &status, 0);
  emulator_ = -1;
}

// The paths are returned unquoted, so a caller that puts one into a shell line must quote it.
const char* ferrovex_program() { return FERROVEX_PROGRAM; }
const char* emu5250_program() { return EMU5250_PROGRAM; }

}  // namespace fvx::faults
