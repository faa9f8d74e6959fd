// fvx_demo_specs DIR: writes the demonstration batch's files into DIR (the
// shipped copies in data/ are made this way).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/demo_specs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fvx_demo_specs DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  std::filesystem::current_path(argv[1], ec);
  if (ec || !fvx::write_demo_files()) {
    std::fprintf(stderr, "fvx_demo_specs: cannot write the demo files into %s\n", argv[1]);
    return 1;
  }
  for (const auto& name : fvx::demo_file_names()) std::printf("wrote %s/%s\n", argv[1], name.c_str());
  return 0;
}
