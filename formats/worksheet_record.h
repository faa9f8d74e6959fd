// Format 3, "3- Lotus/Symphony (WKS/WRK)", in the format table: one row per
// host record, column i holding field i, number cells (the IEEE double of
// host_number_to_double) and label cells, between the beginning and end
// records of formats/worksheet.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"
#include "formats/format.h"

namespace fvx {

// The beginning-of-file record; 3012 when it is not all written.
ResultCode write_worksheet_file_header(FormatContext& ctx, dos::File& file);
// find_worksheet_rows + 1 into ctx.rows_before, the file left on its end
// record; 3009 when the file cannot be walked as a worksheet.
ResultCode position_worksheet_for_append(FormatContext& ctx, dos::File& file);
// Row record_index + ctx.rows_before; a numeric field that does not convert
// is the number 0; 2002 for a short ASCII conversion.
ResultCode write_worksheet_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                  std::uint32_t record_index, PcOutput& out);
std::size_t worksheet_max_output(const FormatContext& ctx);
// The end-of-file record; 3012 when it is not all written.
ResultCode write_worksheet_file_trailer(FormatContext& ctx, dos::File& file, std::uint32_t record_count);

// Row record_index (16 bits) from the start of `pc`. Missing cells give 0
// and blanks (and a row missing from the file a record of them, read
// without taking any bytes). 3006 for a cell of the wrong kind or a label
// longer than its field (passed over with skip_bad_records), a record
// running past the chunk (the row given up with skip_bad_records), and a
// number its field cannot hold (either way); 3002 for a short EBCDIC
// conversion. The end-of-file record ends the data.
ResultCode read_worksheet_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t record_index,
                                 std::span<std::uint8_t> host_record, RecordRead& read);

}  // namespace fvx
