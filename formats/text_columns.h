// Formats 6, "6- ASCII Fixed Length", and 7, "7- dBase SDF": every field in
// a text column of fixed width, numbers with a sign position, all their
// digits and the decimal point; format 7 ends each record with CR LF,
// format 6 writes the records back to back.
//
// Column widths (writer and reader alike; "+ point" when d > 0 and a
// decimal point character is set):
//   character            n
//   zoned                n + 1 + point
//   packed               2n + point
//   binary of 1-2 bytes  6 + point     (sign, 5 digits)
//   binary of more       11 + point    (sign, 10 digits)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/format.h"

namespace fvx {

inline constexpr std::size_t BINARY_SHORT_DIGITS = 5;
inline constexpr std::size_t BINARY_LONG_DIGITS = 10;

// The column of one field.
std::size_t text_column_width(FieldDescriptor field, const NumericOptions& numbers);
// The numeric options formats 6 and 7 convert with: leading and trailing
// zeros kept, a blank in the sign position of positive numbers.
NumericOptions text_column_numbers(const NumericOptions& numbers);

ResultCode write_ascii_fixed_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                    std::uint32_t record_index, PcOutput& out);
ResultCode write_sdf_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t record_index,
                            PcOutput& out);
std::size_t text_columns_max_output(const FormatContext& ctx);

// A number that does not convert: 3006; in format 7 with skip_bad_records
// the line is skipped instead. A record cut short, and in format 7 a line
// that ends within a column or lacks its CR: 3006 (format 7 skips a line
// that ends early when bad records are skipped).
ResultCode read_ascii_fixed_record(FormatContext& ctx, std::span<const std::uint8_t> pc,
                                   std::uint32_t record_index, std::span<std::uint8_t> host_record,
                                   RecordRead& read);
ResultCode read_sdf_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t record_index,
                           std::span<std::uint8_t> host_record, RecordRead& read);
// Format 6: the sum of the column widths.
std::size_t ascii_fixed_record_length(const FormatContext& ctx);

}  // namespace fvx
