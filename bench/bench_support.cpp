#include "bench/bench_support.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "dos/files.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "session/scan_codes.h"
#include "session/session.h"
#include "specs/logon_state.h"
#include "specs/spec_file.h"
#include "specs/transfer_spec.h"

namespace fvx::bench {

namespace fs = std::filesystem;

void fail(const std::string& what) {
  std::fprintf(stdout, "benchmark failed: %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

void quiet_standard_error() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
}

int run_command(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

WorkDirectory::WorkDirectory(const std::string& name) {
  old_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / ("ferrovex-" + name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) fail("no temporary directory");
  path_ = pattern;
  fs::current_path(path_);
}

WorkDirectory::~WorkDirectory() {
  std::error_code ignored;
  fs::current_path(old_, ignored);
  fs::remove_all(path_, ignored);
}

void prepare_directory(std::int64_t records) {
  const std::string here = fs::current_path().string();
  if (run_command(quoted(emu5250_program()) + " init " + quoted(here) + " >/dev/null") != 0) fail("emu5250 init");
  if (run_command(quoted(demo_setup_program()) + " " + quoted(here)) != 0) fail("demo set-up");
  if (run_command(quoted(hostsim_db_program()) + " create host.db demo_host.sql >/dev/null") != 0)
    fail("hostsim_db create");
  if (run_command(quoted(hostsim_db_program()) + " generate host.db " + std::to_string(records) + " >/dev/null") != 0)
    fail("hostsim_db generate");
  auto table = dos::read_whole_file("scancode.tbl");
  if (!table.ok() || table.value().size() != sizeof scan_code_table) fail("scancode.tbl");
  std::memcpy(scan_code_table.data(), table.value().data(), sizeof scan_code_table);
}

ServedEmulator::ServedEmulator(const std::string& options) {
  const std::string image = (fs::current_path() / "pcmem").string();
  setenv("FERROVEX_PCMEM", image.c_str(), 1);
  const std::string command = "exec " + quoted(emu5250_program()) + " serve --database host.db " + options +
                              " </dev/null >emu5250.out 2>&1";
  pid_ = fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  reset_session_state();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (find_emulator() != 0) {
    if (std::chrono::steady_clock::now() > until) fail("emu5250 serve did not come up");
    reset_session_state();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (select_session(1) != RC_OK) fail("no display session 1");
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

LogonParams sign_on_and_start() {
  LogonParams params{};
  params.system_type.set(3);
  std::strcpy(params.user_id, "FVXUSER");
  std::strcpy(params.password, "FVXPASS");
  std::strcpy(params.app_user_id, "FVX1");
  std::strcpy(params.app_password, "PW01");
  if (ResultCode rc = host_log_on(params)) fail("sign-on: " + std::to_string(rc));
  if (ResultCode rc = host_start_app(params)) fail("host application start: " + std::to_string(rc));
  logged_on = 1;
  current_logon = params;
  return params;
}

void end_and_sign_off(const LogonParams& params) {
  host_end_app();
  host_log_off(params);
  logged_on = 0;
}

TransferSpec make_spec(const std::string& name, const SpecOptions& options) {
  TransferSpec spec{};
  set_spec_text(spec.system_type, "AS/400");
  reset_spec(spec);
  set_spec_text(spec.name, name);
  set_spec_text(spec.view_name, options.view);
  set_spec_text(spec.view_type, options.view_type);
  set_spec_text(spec.direction, options.direction);
  set_spec_text(spec.file_format, options.format);
  set_spec_text(spec.pc_file_name, options.pc_file);
  set_spec_text(spec.user_id, "FVXUSER");
  set_spec_text(spec.password, "FVXPASS");
  set_spec_text(spec.app_user_id, "FVX1");
  set_spec_text(spec.app_password, "PW01");
  return spec;
}

void save_spec(const std::string& name, const SpecOptions& options) {
  TransferSpec spec = make_spec(name, options);
  if (!write_spec_file(spec_file_name(name), spec, {}).ok()) fail("cannot save " + name);
}

void write_text_file(const std::string& name, const std::string& text) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  if (!file.ok() || !file.value().write_all(text) || file.value().close() != 0) fail("cannot write " + name);
}

const char* emu5250_program() { return EMU5250_PROGRAM; }
const char* hostsim_db_program() { return HOSTSIM_DB_PROGRAM; }
const char* demo_setup_program() { return DEMO_SETUP_PROGRAM; }
const char* ferrovex_program() { return FERROVEX_PROGRAM; }

}  // namespace fvx::bench
