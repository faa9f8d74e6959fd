// Formats 6 and 7: fixed-width text columns.
#include "formats/text_columns.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "formats/field_text.h"
#include "formats/text_lines.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::size_t ZONED_SIGN = 1;
constexpr std::size_t BINARY_SHORT_BYTES = 2;
// The widest column a field of up to 256 bytes can have, with its point.
constexpr std::size_t COLUMN_MAX = 2 * MAX_FIELD_LENGTH + 1;

bool has_point(FieldDescriptor field, const NumericOptions& numbers) {
  return field.decimals() > 0 && numbers.decimal_point != 0;
}

ResultCode write_column(const FormatContext& ctx, const NumericOptions& numbers, FieldDescriptor d,
                        std::span<const std::uint8_t> bytes, PcOutput& out) {
  if (d.is_character()) {
    std::span<std::uint8_t> text = out.reserve(bytes.size());
    if (text.empty()) return RC_OK;  // no room: the caller sees the overflow
    std::memcpy(text.data(), bytes.data(), bytes.size());
    return to_ascii(text.data(), text.size()) == text.size() ? RC_OK : RC_TO_ASCII;
  }
  std::array<char, HOST_NUMBER_TEXT_MAX> text;
  std::size_t length = 0;
  if (ResultCode rc = numeric_field_text(bytes, d, numbers, text, length)) return rc;
  const std::size_t width = text_column_width(d, ctx.numbers);
  if (d.kind() == FieldKind::Binary && length <= width) {
    // Binary fields have no digit count: zeros after the sign fill the column.
    out.put(static_cast<std::uint8_t>(text[0]));
    out.fill('0', width - length);
    out.put(std::string_view(text.data() + 1, length - 1));
    return RC_OK;
  }
  // Decimals beyond the field's digits, or a binary value wider than its
  // column, would shift every column after it.
  if (length != width) return RC_BAD_RECORD;
  out.put(std::string_view(text.data(), length));
  return RC_OK;
}

ResultCode write_columns(FormatContext& ctx, std::span<const std::uint8_t> record, PcOutput& out) {
  FieldWalk walk(ctx.fields, record);
  if (!walk.fits()) return RC_BAD_RECORD;
  const NumericOptions numbers = text_column_numbers(ctx.numbers);
  for (; !walk.done(); walk.next()) {
    if (ResultCode rc = write_column(ctx, numbers, walk.descriptor(), walk.bytes(), out)) return rc;
  }
  return RC_OK;
}

bool ends_line(std::span<const std::uint8_t> bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == CR || b == LF; });
}

// Reads the columns of one record; `lines` for format 7.
ResultCode read_columns(FormatContext& ctx, std::span<const std::uint8_t> pc, std::span<std::uint8_t> host_record,
                        RecordRead& read, bool lines) {
  const NumericOptions numbers = text_column_numbers(ctx.numbers);
  std::size_t pos = 0;
  auto bad_line = [&]() -> ResultCode {
    if (!lines || !ctx.skip_bad_records) return RC_BAD_RECORD;
    if (ResultCode rc = skip_to_line_end(pc, pos)) return rc;
    read.consumed = pos;
    read.produced = 0;
    return RC_OK;
  };

  std::array<char, COLUMN_MAX> text;
  std::size_t offset = 0;
  for (FieldDescriptor d : ctx.fields) {
    std::span<std::uint8_t> field = host_record.subspan(offset, d.length());
    offset += d.length();
    if (d.is_character()) {
      if (pc.size() - pos < d.length()) return lines ? bad_line() : RC_BAD_RECORD;
      std::span<const std::uint8_t> column = pc.subspan(pos, d.length());
      if (lines && ends_line(column)) return bad_line();
      std::memcpy(field.data(), column.data(), column.size());
      if (to_ebcdic(field.data(), field.size()) != field.size()) return RC_TO_EBCDIC;
      pos += d.length();
      continue;
    }
    // The column without its point, and the point when it is there.
    std::size_t width = text_column_width(d, numbers) - (has_point(d, numbers) ? 1 : 0);
    if (pc.size() - pos < width) return lines ? bad_line() : RC_BAD_RECORD;
    const char* at = reinterpret_cast<const char*>(pc.data() + pos);
    if (numbers.decimal_point != 0 && std::memchr(at, numbers.decimal_point, width) != nullptr) {
      if (pc.size() - pos < width + 1) return lines ? bad_line() : RC_BAD_RECORD;
      ++width;
    }
    std::memcpy(text.data(), at, width);
    if (width > 0 && text[0] == ' ') text[0] = '0';
    if (text_to_host_number(std::string_view(text.data(), width), field, d, numbers) != d.length()) {
      return bad_line();
    }
    pos += width;
  }
  if (lines) {
    if (ResultCode rc = take_line_end(pc, pos)) return rc;
  }
  pad_host_record(host_record, offset);
  read.consumed = pos;
  read.produced = host_record.size();
  return RC_OK;
}

}  // namespace

std::size_t text_column_width(FieldDescriptor field, const NumericOptions& numbers) {
  const std::size_t n = field.length();
  if (field.is_character()) return n;
  const std::size_t point = has_point(field, numbers) ? 1 : 0;
  if (field.type & FIELD_PACKED_BIT) return 2 * n + point;
  if (field.type & FIELD_BINARY_BIT) {
    return 1 + (n <= BINARY_SHORT_BYTES ? BINARY_SHORT_DIGITS : BINARY_LONG_DIGITS) + point;
  }
  return n + ZONED_SIGN + point;
}

NumericOptions text_column_numbers(const NumericOptions& numbers) {
  NumericOptions columns = numbers;
  columns.leading_zeros = true;
  columns.trailing_zeros = true;
  columns.sign_column = true;
  return columns;
}

ResultCode write_ascii_fixed_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t,
                                    PcOutput& out) {
  return write_columns(ctx, record, out);
}

ResultCode write_sdf_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t,
                            PcOutput& out) {
  if (ResultCode rc = write_columns(ctx, record, out)) return rc;
  out.put(LINE_END);
  return RC_OK;
}

std::size_t text_columns_max_output(const FormatContext& ctx) {
  return ascii_fixed_record_length(ctx) + LINE_END.size();
}

ResultCode read_ascii_fixed_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t,
                                   std::span<std::uint8_t> host_record, RecordRead& read) {
  return read_columns(ctx, pc, host_record, read, false);
}

ResultCode read_sdf_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t,
                           std::span<std::uint8_t> host_record, RecordRead& read) {
  return read_columns(ctx, pc, host_record, read, true);
}

std::size_t ascii_fixed_record_length(const FormatContext& ctx) {
  std::size_t total = 0;
  for (FieldDescriptor f : ctx.fields) total += text_column_width(f, ctx.numbers);
  return total;
}

}  // namespace fvx
