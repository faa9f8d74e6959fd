// Reads arbitrary bytes as a ".xfr" file, the way the interactive loader
// and the batch runner do: whatever the header claims, the readers take at
// most the criteria it announces and never more than the file holds.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "specs/spec_file.h"

namespace {

const std::string& scratch_file() {
  static const std::string name = "/tmp/spec_file_fuzzer_" + std::to_string(getpid()) + ".xfr";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    auto out = fvx::dos::File::open(scratch_file(), fvx::dos::OpenMode::Create);
    if (!out.ok() || !out.value().write_all({data, size})) return 0;
  }
  auto in = fvx::dos::File::open(scratch_file(), fvx::dos::OpenMode::Read);
  if (!in.ok()) return 0;
  fvx::TransferSpec spec{};
  std::vector<fvx::SelectionCriterion> criteria;
  if (fvx::read_batch_spec_header(in.value(), spec).ok()) {
    fvx::SpecFileResult read = fvx::read_batch_spec_criteria(in.value(), spec, criteria);
    const int count = fvx::spec_criteria_count(spec);
    if (read.ok() && count >= 1 &&
        (criteria.size() != static_cast<std::size_t>(count) ||
         size != fvx::SPEC_HEADER_SIZE + criteria.size() * fvx::CRITERION_SIZE)) {
      __builtin_trap();
    }
    if (!read.ok() && !criteria.empty()) __builtin_trap();
  } else if (size >= fvx::SPEC_HEADER_SIZE) {
    __builtin_trap();
  }

  if (in.value().seek(0) != 0) __builtin_trap();
  fvx::TransferSpec loaded{};
  std::vector<fvx::SelectionCriterion> loaded_criteria;
  fvx::SpecFileResult result = fvx::read_spec_from(in.value(), loaded, loaded_criteria);
  if (result.ok() && loaded_criteria.size() * fvx::CRITERION_SIZE + fvx::SPEC_HEADER_SIZE > size) __builtin_trap();
  if (!result.ok() && (result.message != fvx::Msg::ERROR_READING_FILE && result.message != fvx::Msg::MEMORY_ERROR)) __builtin_trap();
  std::remove(scratch_file().c_str());
  return 0;
}
