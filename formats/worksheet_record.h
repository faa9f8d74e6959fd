// Host records as worksheet rows: the record writer of a download and the
// record reader of an upload, between the fields of a TransferContext and
// the cells of formats/worksheet.h. Column i holds field i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// Writes one host record as row `row`: number cells holding the IEEE double
// of host_number_to_double (0 for a field that does not convert), label
// cells for the character fields. 2002 for a short character conversion,
// 3012 when the cells do not fit `out` (worksheet_record_max_length).
ResultCode write_worksheet_record(const TransferContext& ctx, std::span<const std::uint8_t> record,
                                  std::uint16_t row, std::span<std::uint8_t> out, std::size_t& produced);

// The most bytes write_worksheet_record produces for one record of ctx's fields.
std::size_t worksheet_record_max_length(const TransferContext& ctx);

struct WorksheetRecordRead {
  std::size_t consumed = 0;  // PC bytes
  std::size_t produced = 0;  // host bytes: 0 when no row was read
  bool end_of_data = false;  // the end-of-file record was read
};

// Reads row `expected_row` (the records sent so far, 16 bits) from the start
// of `pc` into `record`. Missing cells give 0 and blanks. 3006 for a cell of
// the wrong kind or a label longer than its field (passed over with
// skip_bad), for a record running past the chunk (the row is given up with
// skip_bad), and for a number its field cannot hold (either way); 3002 for a
// short character conversion.
ResultCode read_worksheet_record(const TransferContext& ctx, std::span<const std::uint8_t> pc,
                                 std::uint16_t expected_row, std::span<std::uint8_t> record, bool skip_bad,
                                 WorksheetRecordRead& read);

}  // namespace fvx
