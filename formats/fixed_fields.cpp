// Format 1: fixed-length binary records with MBF numbers.
#include "formats/fixed_fields.h"

#include <cstring>

#include "formats/field_text.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

// Converts records field by field between host form and a PC form without separators, so both
// directions depend on the same field order and widths. The writer walks the host fields and
// reserves room for each one in the output. The reader first checks the whole PC length, then
// moves two offsets, because a number takes 8 bytes on the PC but its own length on the host: a
// 2-byte binary field moves them by 8 and 2.
ResultCode write_fixed_fields_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t,
                                     PcOutput& out) {
  FieldWalk walk(ctx.fields, record);
  if (!walk.fits()) return RC_BAD_RECORD;
  for (; !walk.done(); walk.next()) {
    if (walk.descriptor().is_numeric()) {
      std::span<std::uint8_t> number = out.reserve(FIXED_NUMBER_BYTES);
      if (number.empty()) return RC_OK;  // no room: the caller sees the overflow
      // An unconvertible field is written as zero: this format has no way
      // to say otherwise.
      host_number_to_double(walk.bytes(), walk.descriptor(), DoubleForm::Mbf, number.first<FIXED_NUMBER_BYTES>());
    } else {
      std::span<std::uint8_t> text = out.reserve(walk.bytes().size());
      if (text.empty()) return RC_OK;
      std::memcpy(text.data(), walk.bytes().data(), text.size());
      // The conversion works in place on the copy in the output, as the host record is read-only.
      if (to_ascii(text.data(), text.size()) != text.size()) return RC_TO_ASCII;
    }
  }
  return RC_OK;
}

ResultCode read_fixed_fields_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t,
                                    std::span<std::uint8_t> host_record, RecordRead& read) {
  // This one check covers the unchecked subspan and memcpy calls in the loop.
  if (pc.size() < fixed_fields_record_length(ctx)) return RC_BAD_RECORD;
  std::size_t pos = 0;
  std::size_t offset = 0;
  for (FieldDescriptor d : ctx.fields) {
    // The fields must fit host_record; read_pc_record checks that before it calls a reader.
    std::span<std::uint8_t> field = host_record.subspan(offset, d.length());
    if (d.is_numeric()) {
      if (double_to_host_number(pc.subspan(pos).first<FIXED_NUMBER_BYTES>(), DoubleForm::Mbf, d, field) != d.length()) {
        return RC_BAD_RECORD;
      }
      pos += FIXED_NUMBER_BYTES;
    } else {
      std::memcpy(field.data(), pc.data() + pos, d.length());
      if (to_ebcdic(field.data(), d.length()) != d.length()) return RC_TO_EBCDIC;
      pos += d.length();
    }
    offset += d.length();
  }
  pad_host_record(host_record, offset);
  // Consumed counts PC bytes, while produced is the full host record including the blanks padded
  // behind the fields.
  read.consumed = pos;
  read.produced = host_record.size();
  return RC_OK;
}

std::size_t fixed_fields_record_length(const FormatContext& ctx) {
  std::size_t total = 0;
  for (FieldDescriptor f : ctx.fields) total += f.is_numeric() ? FIXED_NUMBER_BYTES : f.length();
  return total;
}

}  // namespace fvx
