// Format 0: comma-delimited lines.
#include "formats/delimited.h"

#include <array>
#include <string_view>

#include "formats/field_text.h"
#include "formats/text_lines.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

// Doubling each inner quote is what lets scan_text tell it from the closing one: AB"C goes out as
// "AB""C".
void put_quoted(PcOutput& out, std::string_view text) {
  out.put(DELIMITED_QUOTE);
  for (char c : text) {
    if (static_cast<std::uint8_t>(c) == DELIMITED_QUOTE) out.put(DELIMITED_QUOTE);
    out.put(static_cast<std::uint8_t>(c));
  }
  out.put(DELIMITED_QUOTE);
}

// A comma forces quoting, and then quotes at the ends of the text count as inner ones and are
// doubled too. Without a comma, a text already in quotes has them stripped and put back by
// put_quoted, so only those between are doubled: "A"B" becomes "A""B". The size check keeps a lone
// quote from counting as both ends; it goes out as it is.
void put_character_text(PcOutput& out, std::string_view text) {
  const char quote = static_cast<char>(DELIMITED_QUOTE);
  if (text.find(static_cast<char>(DELIMITED_SEPARATOR)) != std::string_view::npos) {
    put_quoted(out, text);
  } else if (text.size() >= 2 && text.front() == quote && text.back() == quote) {
    put_quoted(out, text.substr(1, text.size() - 2));
  } else {
    out.put(text);
  }
}

// How a field's text ended.
enum class FieldEnd { Separator, LineEnd, BareLineFeed, EndOfData, TooLong };

// The bounds check has to come first, since the scanners may stop at the end of the data.
// Separator is what remains: the scanners stop nowhere else but at an unquoted comma.
FieldEnd field_end(std::span<const std::uint8_t> pc, std::size_t pos) {
  if (pos >= pc.size()) return FieldEnd::EndOfData;
  if (pc[pos] == CR) return FieldEnd::LineEnd;
  if (pc[pos] == LF) return FieldEnd::BareLineFeed;
  return FieldEnd::Separator;
}

// A number token: up to CR, and for all but the last field up to a comma.
FieldEnd scan_number(std::span<const std::uint8_t> pc, std::size_t& pos, bool last, std::string_view& token) {
  const std::size_t start = pos;
  while (pos < pc.size() && pc[pos] != CR && pc[pos] != LF && (last || pc[pos] != DELIMITED_SEPARATOR)) ++pos;
  // The token is a view into pc, not a copy, and pos stays on the character that ended it. From
  // 1,25 and CR the last field takes 1,25, an earlier one just 1.
  token = std::string_view(reinterpret_cast<const char*>(pc.data()) + start, pos - start);
  return field_end(pc, pos);
}

// A character field: optionally quoted, two double quotes inside quotes
// standing for one; at most `limit` characters are taken.
FieldEnd scan_text(std::span<const std::uint8_t> pc, std::size_t& pos, std::span<char> text, std::size_t limit,
                   std::size_t& count) {
  count = 0;
  bool quoted = pos < pc.size() && pc[pos] == DELIMITED_QUOTE;
  if (quoted) ++pos;
  while (pos < pc.size()) {
    std::uint8_t c = pc[pos];
    // A line end stops the field even inside open quotes, so a quoted text cannot run over several
    // lines.
    if (c == CR || c == LF) break;
    if (quoted && c == DELIMITED_QUOTE) {
      if (pos + 1 < pc.size() && pc[pos + 1] == DELIMITED_QUOTE) {
        ++pos;  // the second of the pair is taken below
      } else {
        // After the closing quote the scan goes on unquoted up to the comma or line end, so "AB"CD
        // reads as ABCD.
        quoted = false;
        ++pos;
        continue;
      }
    } else if (!quoted && c == DELIMITED_SEPARATOR) {
      break;
    }
    // Checked before storing, so a text of exactly `limit` characters still fits and `text` is
    // never written past it.
    if (count == limit) return FieldEnd::TooLong;
    text[count++] = static_cast<char>(c);
    ++pos;
  }
  return field_end(pc, pos);
}

}  // namespace

ResultCode write_delimited_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t,
                                  PcOutput& out) {
  FieldWalk walk(ctx.fields, record);
  if (!walk.fits()) return RC_BAD_RECORD;
  FieldTextBuffer text;
  for (; !walk.done(); walk.next()) {
    std::size_t length = 0;
    if (walk.descriptor().is_numeric()) {
      if (ResultCode rc = numeric_field_text(walk.bytes(), walk.descriptor(), ctx.numbers, text, length)) return rc;
      out.put(std::string_view(text.data(), length));
    } else {
      std::string_view characters;
      if (ResultCode rc = character_field_text(walk.bytes(), text, characters)) return rc;
      put_character_text(out, characters);
    }
    if (walk.last()) {
      out.put(LINE_END);
    } else {
      out.put(DELIMITED_SEPARATOR);
    }
  }
  // With no fields the loop writes nothing, so the record's line end is put here.
  if (ctx.fields.empty()) out.put(LINE_END);
  return RC_OK;
}

std::size_t delimited_max_output(const FormatContext& ctx) {
  std::size_t total = LINE_END.size();
  // An upper bound: a character field of length 10 counts 2 * 10 + 2 + 1 = 23 bytes, and the last
  // field's separator is counted though none is written.
  for (FieldDescriptor f : ctx.fields) {
    // Every character quoted twice plus the enclosing quotes; a separator.
    total += (f.is_numeric() ? HOST_NUMBER_TEXT_MAX : 2 * f.length() + 2) + 1;
  }
  return total;
}

ResultCode read_delimited_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t,
                                 std::span<std::uint8_t> host_record, RecordRead& read) {
  std::size_t pos = 0;
  // A skipped record is reported as success with produced 0, while consumed still moves the caller
  // past its line.
  auto bad_record = [&]() -> ResultCode {
    if (!ctx.skip_bad_records) return RC_BAD_RECORD;
    if (ResultCode rc = skip_to_line_end(pc, pos)) return rc;
    read.consumed = pos;
    read.produced = 0;
    return RC_OK;
  };

  std::array<char, MAX_FIELD_LENGTH> text;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < ctx.fields.size(); ++i) {
    const FieldDescriptor d = ctx.fields[i];
    const bool last = i + 1 == ctx.fields.size();
    // host_record must hold at least the sum of the field lengths, as subspan does not check its
    // range.
    std::span<std::uint8_t> field = host_record.subspan(offset, d.length());
    offset += d.length();

    bool converted = true;
    FieldEnd end;
    if (d.is_numeric()) {
      std::string_view token;
      end = scan_number(pc, pos, last, token);
      if (end == FieldEnd::LineEnd || end == FieldEnd::Separator) {
        converted = text_to_host_number(token, field, d, ctx.numbers) == d.length();
      }
    } else {
      std::size_t count = 0;
      end = scan_text(pc, pos, text, d.length(), count);
      if (end == FieldEnd::TooLong) return bad_record();
      if (end == FieldEnd::LineEnd || end == FieldEnd::Separator) {
        if (ResultCode rc = text_to_character_field(std::string_view(text.data(), count), field)) return rc;
      }
    }
    // Tested before `converted`, so a line without its CR fails even when skip_bad_records is set.
    if (end == FieldEnd::EndOfData || end == FieldEnd::BareLineFeed) return RC_BAD_RECORD;
    if (!converted) return bad_record();
    if (last) {
      if (end != FieldEnd::LineEnd) return RC_BAD_RECORD;  // more fields than the record has
    } else if (end == FieldEnd::Separator) {
      ++pos;
    }
    // A line that ends early stays at its CR: the fields it leaves out read
    // as empty, blanks or the number 0.
  }
  if (ResultCode rc = take_line_end(pc, pos)) return rc;
  // offset is now the sum of the field lengths; the rest of the host record is padded, and its
  // full size is reported as produced.
  pad_host_record(host_record, offset);
  read.consumed = pos;
  read.produced = host_record.size();
  return RC_OK;
}

}  // namespace fvx
