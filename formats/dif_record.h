// Host records as DIF tuples: the record writer of a download and the record
// reader of an upload, between the fields of a TransferContext and the DIF
// text of formats/dif.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/result_codes.h"
#include "transfer/host_number.h"
#include "transfer/transfer_context.h"

namespace fvx {

// Writes one host record as a tuple: number items from host_number_to_text,
// string items from the character fields. 3006 for a numeric field that is
// not a valid number, 2002 for a short character conversion, 3012 when the
// tuple does not fit `out` (dif_record_max_length says how much it needs).
ResultCode write_dif_record(const TransferContext& ctx, std::span<const std::uint8_t> record,
                            std::span<std::uint8_t> out, const NumericOptions& options, std::size_t& produced);

// The most bytes write_dif_record produces for one record of ctx's fields.
std::size_t dif_record_max_length(const TransferContext& ctx);

struct DifRecordRead {
  std::size_t consumed = 0;  // PC bytes
  std::size_t produced = 0;  // host bytes: 0 for a skipped tuple and the end marker
  bool end_of_data = false;  // the end marker was read
};

// Reads the tuple at the start of `pc` into `record` (room for the record
// length). A bad tuple (an item of the wrong type, a value that does not
// convert, a string longer than its field, too few or too many items) is
// 3006, or with skip_bad passed over to the next tuple; bytes that do not
// begin a tuple are 3006 either way; 3002 for a short character conversion.
ResultCode read_dif_record(const TransferContext& ctx, std::span<const std::uint8_t> pc,
                           std::span<std::uint8_t> record, const NumericOptions& options, bool skip_bad,
                           DifRecordRead& read);

}  // namespace fvx
