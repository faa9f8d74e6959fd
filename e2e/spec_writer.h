// Transfer specifications for the end-to-end tests and benchmarks, made and
// saved by the program's own code with the demo host's sign-on, and that
// sign-on as the interactive log-on hands it to the host services.
#pragma once

#include <string>

#include "records/logon_params.h"
#include "records/transfer_spec.h"

namespace fvx::test {

// What a specification sets; every other field is as a new one has it.
// The defaults download the demo customers (view CUSTRD) in format 0.
struct SpecOptions {
  std::string view = "CUSTRD";
  std::string view_type = "Read";
  std::string direction = "Receive";
  std::string format = "0- Variable Length Fields";
  std::string pc_file{};  // empty: NAME.CSV
  std::string pc_file_operation = "Replace File";
  std::string host_file_operation = "Replace File";
  std::string member{};
  std::string member_type{};
  std::string record_length{};
  std::string force_log_on = "No";
  std::string session = "1st Avail. Session";
};

// A download of the view into the PC file in the format (its menu text),
// and an upload of the PC file into the Enter view.
SpecOptions download(const std::string& view, const std::string& format, const std::string& pc_file);
SpecOptions upload(const std::string& view, const std::string& format, const std::string& pc_file);

// The specification NAME on an AS/400 as the demo user FVXUSER with the
// application user FVX1, and NAME.xfr in the current directory holding it.
TransferSpec make_spec(const std::string& name, const SpecOptions& options = {});
[[nodiscard]] bool save_spec(const std::string& name, const SpecOptions& options = {});

// The same demo sign-on for the host services, on the first available
// display session.
LogonParams demo_logon_params();

}  // namespace fvx::test
