// fvx_demo_setup DIR: makes a working directory that `emu5250 init` filled
// ready for unattended runs, the way a user's first interactive start does:
// "signon.dat" is the AS/400 sign-on description (the command line the
// default system type choice runs), and "scancode.tbl" is the KEYSCAN
// section of the directory's keyboard file compiled by the program's own
// parser. Files already there are kept.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dos/command.h"
#include "dos/dir_search.h"
#include "dos/files.h"
#include "keyscan/keyscan.h"
#include "session/scan_codes.h"

namespace {

bool make_signon_dat() {
  if (fvx::dos::file_exists("signon.dat")) return true;
  return fvx::dos::run_command_line("copy signon.400 signon.dat >NUL") == 0;
}

bool make_scan_code_table() {
  if (fvx::dos::file_exists("scancode.tbl")) return true;
  const auto keyboards = fvx::dos::find_files_with_extension("cfs");
  if (keyboards.empty()) return false;
  auto cfs = fvx::dos::File::open(keyboards.front(), fvx::dos::OpenMode::Read);
  if (!cfs.ok()) return false;
  fvx::FileLineSource lines(cfs.value());
  fvx::ScanCodeTable table{};
  if (!fvx::parse_keyscan_section(lines, table)) return false;
  auto out = fvx::dos::File::open("scancode.tbl", fvx::dos::OpenMode::Create);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(table.data());
  return out.ok() && out.value().write_all({bytes, sizeof table}) && out.value().close() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fvx_demo_setup DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "fvx_demo_setup: no directory %s\n", argv[1]);
    return 1;
  }
  if (!make_signon_dat()) {
    std::fprintf(stderr, "fvx_demo_setup: cannot make signon.dat from signon.400 in %s\n", argv[1]);
    return 1;
  }
  if (!make_scan_code_table()) {
    std::fprintf(stderr, "fvx_demo_setup: cannot compile a .cfs keyboard file into scancode.tbl in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
