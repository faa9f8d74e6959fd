/*
 * Builds the shell lines that ready a working directory and start the program in it. Each
 * preparing step returns an empty string or the name of what failed, and prepare_working_directory
 * stops at the first failure. emulator_run_command only composes its line; the caller runs it.
 */
#include "e2e/e2e_programs.h"

#include "e2e/shell.h"

namespace fvx::test {

const Programs& programs() {
  static const Programs paths{FERROVEX_PROGRAM, EMU5250_PROGRAM, DEMO_SETUP_PROGRAM, HOSTSIM_DB_PROGRAM};
  return paths;
}

std::string init_working_directory(const std::string& dir) {
  const std::string line = shell_quoted(programs().emu5250) + " init " + shell_quoted(dir) + " >/dev/null";
  return run_shell(line) == 0 ? "" : "emu5250 init " + dir;
}

std::string prepare_working_directory(const std::string& dir, const HostData& host) {
  const Programs& p = programs();
  const std::string here = shell_quoted(dir);
  if (std::string failed = init_working_directory(dir); !failed.empty()) return failed;
  if (run_shell(shell_quoted(p.demo_setup) + " " + here) != 0) return "the demo set-up of " + dir;
  // hostsim_db gets bare file names, so the cd decides where host.db is made. It must exist before
  // records are generated into it.
  if (run_shell("cd " + here + " && " + shell_quoted(p.hostsim_db) +
                " create host.db demo_host.sql >/dev/null") != 0) {
    return "hostsim_db create in " + dir;
  }
  return add_benchmark_records(dir, host);
}

std::string add_benchmark_records(const std::string& dir, const HostData& host) {
  // Without records nothing is generated, whatever source_lines and wide_records say.
  if (host.records <= 0) return "";
  const std::string line = "cd " + shell_quoted(dir) + " && " + shell_quoted(programs().hostsim_db) +
                           " generate host.db " + std::to_string(host.records) + " " +
                           std::to_string(host.source_lines) + " " + std::to_string(host.wide_records) +
                           " >/dev/null";
  return run_shell(line) == 0 ? "" : "hostsim_db generate in " + dir;
}

std::string emulator_run_command(const std::string& dir, const std::string& arguments,
                                 const RunOptions& options) {
  const Programs& p = programs();
  // dir is used again after the cd, so it must be absolute: "work" would be looked for inside
  // work. The emulator options, wrapper and arguments go in unquoted for the shell to split, so
  // callers quote any value that needs it.
  return "cd " + shell_quoted(dir) + " && FERROVEX_PCMEM=" + shell_quoted(dir + "/pcmem") + " exec " +
         shell_quoted(p.emu5250) + " run --database " + shell_quoted(dir + "/host.db") +
         (options.trace ? " --trace trace.txt " : " ") + options.emulator_options + " -- " + options.wrapper +
         " " + shell_quoted(p.ferrovex) + (arguments.empty() ? "" : " " + arguments);
}

}  // namespace fvx::test
