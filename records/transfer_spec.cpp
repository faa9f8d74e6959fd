// The specification record in memory: its reset to defaults and the
// scramble of its two secret fields.
#include "records/transfer_spec.h"

namespace fvx {

// Holds the single specification in memory and fills, scrambles and reads such records. The
// functions work on the record passed in, so current_spec changes only when a caller hands it
// over. Secrets must be unscrambled before use and scrambled once before storing, since a second
// pass restores the plain bytes.
TransferSpec current_spec{};
std::vector<SelectionCriterion> current_criteria;

namespace {

template <std::size_t N>
void scramble_field(char (&field)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    auto byte = static_cast<std::uint8_t>(field[i]);
    // At index 3, 0x41 becomes 0xBE + 3 = 0xC1; a second pass gives 0x3E + 3 = 0x41.
    field[i] = static_cast<char>(static_cast<std::uint8_t>(~byte + i));
  }
}

}  // namespace

void reset_spec(TransferSpec& spec) {
  char system_type[sizeof spec.system_type];
  // The memset below wipes the whole record, so system_type is saved here first.
  std::memcpy(system_type, spec.system_type, sizeof system_type);
  std::memset(&spec, 0, sizeof spec);
  std::memcpy(spec.system_type, system_type, sizeof system_type);
  set_fixed_text(spec.session, "1st Avail. Session");
  set_fixed_text(spec.pc_file_operation, "Replace File");
  set_fixed_text(spec.host_file_operation, "Replace File");
  set_fixed_text(spec.force_log_on, "No");
  set_fixed_text(spec.skip_bad_records, "No");
  spec.criteria_count.set(0);
  spec.decimal_point = '.';
  spec.thousands_separator = ',';
  spec.leading_zeros.set(0);
  spec.trailing_zeros.set(1);
}

void scramble_secret_fields(TransferSpec& spec) {
  scramble_field(spec.password);
  scramble_field(spec.app_password);
}

void unscramble_secret_fields(TransferSpec& spec) {
  // (~(~p + i) + i) = p: the same step undoes itself.
  scramble_field(spec.password);
  scramble_field(spec.app_password);
}

NumericOptions spec_numeric_options(const TransferSpec& spec) {
  // The record has no field for sign_column, so it keeps its default, false.
  NumericOptions options;
  options.decimal_point = spec.decimal_point;
  options.thousands_separator = spec.thousands_separator;
  options.leading_zeros = spec.leading_zeros.get() != 0;
  options.trailing_zeros = spec.trailing_zeros.get() != 0;
  return options;
}

}  // namespace fvx
