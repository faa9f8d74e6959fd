// Host blocks are outside input: every writer over any records, each record
// in a buffer of exactly the room its format promises.
#include <vector>

#include "testing/formats_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fvx::format_fuzzing::use_code_page_037();
  fvx::format_fuzzing::Input input;
  if (!fvx::format_fuzzing::parse_input(data, size, input)) return 0;
  if (input.ctx.record_length == 0) return 0;
  for (int format : {fvx::FORMAT_DELIMITED, fvx::FORMAT_FIXED_FIELDS, fvx::FORMAT_PRINT_FILE,
                     fvx::FORMAT_UNCONVERTED, fvx::FORMAT_ASCII_FIXED, fvx::FORMAT_DBASE_SDF}) {
    const fvx::FormatOps& ops = *fvx::find_format(format);
    fvx::FormatContext ctx = input.ctx;
    std::vector<std::uint8_t> buffer(ops.max_record_output(ctx));
    std::uint32_t index = 0;
    for (std::size_t pos = 0; pos + ctx.record_length <= input.data.size(); pos += ctx.record_length) {
      fvx::PcOutput out(buffer);
      fvx::ResultCode rc = fvx::write_pc_record(ops, ctx, input.data.subspan(pos, ctx.record_length), index++, out);
      if (rc == fvx::RC_OUTPUT_FULL) __builtin_trap();  // the promised room was not enough
      if (rc != fvx::RC_OK && out.size() != 0) __builtin_trap();
    }
  }
  return 0;
}
