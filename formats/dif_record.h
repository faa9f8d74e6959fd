// Format 2, "2- Data Interchange (DIF)", in the format table: one tuple per
// host record, a number item per numeric field (the text of
// host_number_to_text) and a string item per character field, between the
// header and the end marker of formats/dif.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"
#include "formats/format.h"

namespace fvx {

// The header with the field count; 3012 when it is not all written.
ResultCode write_dif_file_header(FormatContext& ctx, dos::File& file);
// count_dif_tuples into ctx.rows_before, the file left on the end marker;
// 3009 when the file holds no tuple to append behind.
ResultCode position_dif_for_append(FormatContext& ctx, dos::File& file);
// 3006 for a numeric field that is not a valid number, 2002 for a short
// ASCII conversion.
ResultCode write_dif_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t record_index,
                            PcOutput& out);
std::size_t dif_max_output(const FormatContext& ctx);
// The end marker and the tuple count: record_count (the records of this
// transfer in the file) + ctx.rows_before; 3012 when they are not all written.
ResultCode write_dif_file_trailer(FormatContext& ctx, dos::File& file, std::uint32_t record_count);

// A bad tuple (an item of the wrong type, a value that does not convert, a
// string longer than its field, too few or too many items) is passed over
// to the next tuple with skip_bad_records, else 3006; bytes that do not
// begin a tuple are 3006 either way; 3002 for a short EBCDIC conversion.
// The end marker ends the data.
ResultCode read_dif_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t record_index,
                           std::span<std::uint8_t> host_record, RecordRead& read);

}  // namespace fvx
