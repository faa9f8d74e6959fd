// Upload files are outside input: the delimited reader over any bytes.
#include "testing/formats_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fvx::format_fuzzing::use_code_page_037();
  fvx::format_fuzzing::Input input;
  if (!fvx::format_fuzzing::parse_input(data, size, input)) return 0;
  fvx::format_fuzzing::read_all(fvx::FORMAT_DELIMITED, input);
  return 0;
}
