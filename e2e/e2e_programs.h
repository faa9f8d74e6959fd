// The programs an end-to-end run uses, and the two things every such run
// does with them: ready a private working directory the way a user's is
// readied (`emu5250 init`, the demo set-up, a host database of its own),
// and the command line that runs the program beside `emu5250 run` in it.
#pragma once

#include <cstdint>
#include <string>

namespace fvx::test {

// Paths of the programs built beside the tests (the build names them once,
// for this library).
struct Programs {
  std::string ferrovex;
  std::string emu5250;
  std::string demo_setup;  // fvx_demo_setup DIR: signon.dat and scancode.tbl
  std::string hostsim_db;
};
const Programs& programs();

// host.db as the directory's first run finds it: the demo database, and
// `records` benchmark records (view BIGRD, Enter view BIGEN) with a source
// member BIGSRC of `source_lines` lines when records > 0.
struct HostData {
  std::int64_t records = 0;
  std::int64_t source_lines = 10;
  std::int64_t wide_records = 0;  // file BIGWIDE (views BIGWRD, BIGWEN)
};

// Fills DIR with the shipped files as `emu5250 init DIR` does for a new
// user, whose first start then asks for the system type and the keyboard.
// Empty when it worked, else the step that failed.
[[nodiscard]] std::string init_working_directory(const std::string& dir);

// Fills DIR with the shipped files, signon.dat, scancode.tbl and host.db.
// Empty when every step worked, else the step that failed.
[[nodiscard]] std::string prepare_working_directory(const std::string& dir, const HostData& host = {});

// Adds benchmark records to DIR's host.db; empty or the failure, as above.
[[nodiscard]] std::string add_benchmark_records(const std::string& dir, const HostData& host);

// How the program runs beside the emulator.
struct RunOptions {
  std::string emulator_options{};  // --latency, --error-reply, --no-answer, --drop and such
  std::string wrapper{};           // a shell prefix before the program (ulimit, another directory)
  bool trace = true;               // --trace trace.txt: every screen and answer of the run
};

// cd DIR && FERROVEX_PCMEM=DIR/pcmem exec emu5250 run --database DIR/host.db
// [--trace trace.txt] OPTIONS -- [WRAPPER] ferrovex ARGUMENTS. `exec`: the
// shell that runs the line becomes the emulator.
std::string emulator_run_command(const std::string& dir, const std::string& arguments,
                                 const RunOptions& options = {});

}  // namespace fvx::test
