// What the end-to-end benchmarks share: a private working directory made
// ready the way a user's is (`emu5250 init`, the demo set-up, a host
// database with the benchmark records), `emu5250 serve` resident beside
// the benchmark at a private PC memory image, the sign-on and host
// application start of the interactive log-on, and transfer
// specifications written by the program's own save code.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/logon_params.h"
#include "specs/transfer_spec.h"

namespace fvx::bench {

// Ends the benchmark with a message: set-up failures leave no figure.
[[noreturn]] void fail(const std::string& what);

// Sends standard error to /dev/null (the program's headless boxes write
// there); fail() still reports on standard output.
void quiet_standard_error();

// Runs a shell command line; its exit code.
int run_command(const std::string& command);
std::string quoted(const std::string& text);

// A fresh directory under the temporary directory, entered for its
// lifetime and removed at its end.
class WorkDirectory {
 public:
  explicit WorkDirectory(const std::string& name);
  ~WorkDirectory();
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string old_;
  std::string path_;
};

// Fills the current directory as a user's: the shipped files, signon.dat,
// scancode.tbl (also loaded into the program's table) and host.db holding
// the demo database and `records` benchmark records (view BIGRD, Enter
// view BIGEN).
void prepare_directory(std::int64_t records);

// `emu5250 serve` with the given options at the image FERROVEX_PCMEM names
// (set here to a file of the current directory), found by the program's
// session layer before the constructor returns.
class ServedEmulator {
 public:
  explicit ServedEmulator(const std::string& options = "");
  ~ServedEmulator();
  ServedEmulator(const ServedEmulator&) = delete;
  ServedEmulator& operator=(const ServedEmulator&) = delete;

 private:
  pid_t pid_ = -1;
};

// The demo sign-on of the interactive log-on (AS/400, FVXUSER, application
// user FVX1) on the first display session, with the host application
// started; logged_on and current_logon say so afterwards.
LogonParams sign_on_and_start();
void end_and_sign_off(const LogonParams& params);

struct SpecOptions {
  std::string view = "BIGRD";
  std::string view_type = "Read";
  std::string direction = "Receive";
  std::string format = "0- Variable Length Fields";
  std::string pc_file = "BIG.CSV";
};
// The specification NAME with the demo sign-on values, and NAME.xfr holding it.
TransferSpec make_spec(const std::string& name, const SpecOptions& options);
void save_spec(const std::string& name, const SpecOptions& options);
void write_text_file(const std::string& name, const std::string& text);

// The programs beside the benchmark.
const char* emu5250_program();
const char* hostsim_db_program();
const char* demo_setup_program();
const char* ferrovex_program();

}  // namespace fvx::bench
