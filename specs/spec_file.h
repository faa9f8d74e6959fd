// Transfer specification files: the specification named N is stored in the
// current directory as "N.xfr", a private file (dos/private_file.h: mode
// 0600, never written through a link or into another user's file, replaced
// whole) because it carries the host passwords.
//
//   offset  length                 content
//   0       290                    TransferSpec, password and app_password
//                                  scrambled (scramble_secret_fields)
//   290     68 x criteria_count    SelectionCriterion records in order, only
//                                  for a Read view (view_type "R...") with
//                                  criteria_count >= 1
//
// The interactive loader takes criteria for Read views only; the batch
// reader takes them whenever criteria_count >= 1 and insists on the exact
// file length. Neither ever reads more than the header and the criteria
// that the header announces, so a damaged file costs at most a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/files.h"
#include "messages/message_table.h"
#include "records/transfer_spec.h"
#include "views/criterion.h"

namespace fvx {

inline constexpr const char* SPEC_FILE_EXTENSION = ".xfr";
inline constexpr std::size_t SPEC_HEADER_SIZE = sizeof(TransferSpec);
inline constexpr std::size_t CRITERION_SIZE = sizeof(SelectionCriterion);
inline constexpr std::size_t SPEC_NAME_MAX = sizeof(TransferSpec::name) - 1;  // 8

// The error number given when a specification name is not a plain name of
// the current directory (it holds a path separator): the open fails the way
// DOS fails on an invalid file name.
inline constexpr int SPEC_NAME_INVALID_ERROR = 22;  // EINVAL

// True when name names a file of the current directory: not empty and
// without "/" or "\".
bool is_plain_spec_name(std::string_view name);
// name followed by ".xfr".
std::string spec_file_name(std::string_view name);
// The file of the current directory that holds specification name, its
// case ignored as on DOS ("CUST.XFR" holds CUST); spec_file_name(name)
// when there is none.
std::string existing_spec_file_name(std::string_view name);

// criteria_count as the signed 16-bit number the file holds.
inline int spec_criteria_count(const TransferSpec& spec) {
  return static_cast<std::int16_t>(spec.criteria_count.get());
}
inline bool spec_is_read_view(const TransferSpec& spec) { return spec.view_type[0] == 'R'; }

// How a file operation ended: message 0 when it succeeded, otherwise the
// program message that reports the failure and the system error number
// that goes into its "%d".
struct SpecFileResult {
  std::optional<Msg> message;
  int error = 0;
  bool ok() const { return !message; }
};

// A failure as its box or run-log line shows it: the message filled with
// the error number and the file name, as far as its conversions take them.
std::string spec_file_failure_text(const SpecFileResult& result, const std::string& file);

// Writes spec to `file` (a name of the current directory; one with a path
// separator fails with message 62). A view that is not a Read view is saved
// without criteria and its criteria_count becomes 0 in spec too; a count
// above the criteria held is brought down to them. The two secret fields
// are plain in spec again on return, whatever happened. Failures: 62 (open,
// or what stands at the name is not the user's own file) or 43 (write,
// close, the rename over the old file); the old file is then unchanged.
SpecFileResult write_spec_file(const std::string& file, TransferSpec& spec,
                               std::span<const SelectionCriterion> criteria);

// Reads `file` as the interactive loader does: the header whole (else 63),
// the secret fields made plain, and for a Read view with criteria_count >= 1
// that many criteria (short: 63; no memory: 71). Other views get no
// criteria, whatever the count says. spec and criteria are only changed
// when the whole read succeeds. Failures: 62 (open), 63, 71.
SpecFileResult read_spec_file(const std::string& file, TransferSpec& spec,
                              std::vector<SelectionCriterion>& criteria);
// The same from a file already open at its start (63 and 71 only).
SpecFileResult read_spec_from(dos::File& file, TransferSpec& spec, std::vector<SelectionCriterion>& criteria);

// The criteria behind the header of `file`, read back after the criteria
// editor was left without saving: the header read and skipped, then `count`
// records (count >= 1). criteria is only changed when both read whole.
// Failures: 62 (open), 63 (a short read of either), 71.
SpecFileResult read_spec_criteria(const std::string& file, int count, std::vector<SelectionCriterion>& criteria);

// The batch runner's reading of an open file, in its two steps. The header
// must read whole (message 196, with the error number); the secret fields
// stay scrambled.
SpecFileResult read_batch_spec_header(dos::File& file, TransferSpec& spec);
// When criteria_count >= 1, whatever the view type: the file length must be
// 290 + 68 x criteria_count exactly (198), the memory must be had (199) and
// the criteria must read whole (200). With a count of 0 or less criteria is
// left empty.
SpecFileResult read_batch_spec_criteria(dos::File& file, const TransferSpec& spec,
                                        std::vector<SelectionCriterion>& criteria);

}  // namespace fvx
