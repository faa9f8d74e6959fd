// Format 4: host print records to printable text with page and line moves.
#include "formats/print_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::size_t PRINT_OUTPUT_MAX =
    PRINT_MAX_PAGE_FEEDS * PRINT_NEW_PAGE.size() + PRINT_MAX_LINE_FEEDS * PRINT_NEW_LINE.size() +
    PRINT_NEW_PAGE.size() + PRINT_RECORD_LENGTH;
constexpr unsigned LINE_NUMBER_MODULUS = 256;

bool is_print_view(std::span<const FieldDescriptor> fields) {
  auto character = [](FieldDescriptor f, std::size_t n) { return f.is_character() && f.length() == n; };
  if (fields.size() == 1) return character(fields[0], PRINT_RECORD_LENGTH);
  return fields.size() == 2 && character(fields[0], PRINT_SPLIT_CONTROL) &&
         character(fields[1], PRINT_RECORD_LENGTH - PRINT_SPLIT_CONTROL);
}

unsigned big_endian(const std::uint8_t* p, std::size_t n) {
  unsigned value = 0;
  for (std::size_t i = 0; i < n; ++i) value = (value << 8) | p[i];
  return value;
}

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The target line of a System/38 or AS/400 control, or none when the
// control is not one.
std::optional<unsigned> control_line(const std::uint8_t* control, unsigned current) {
  if (control[0] == ' ') {
    if (!is_digit(control[3])) return std::nullopt;
    return current + (control[3] - '0');
  }
  if (!is_digit(control[0]) || !is_digit(control[1]) || !is_digit(control[2])) return std::nullopt;
  unsigned line = (control[0] - '0') * 100u + (control[1] - '0') * 10u + (control[2] - '0');
  return line % LINE_NUMBER_MODULUS;
}

void repeat(PcOutput& out, std::string_view text, unsigned times) {
  for (unsigned i = 0; i < times; ++i) out.put(text);
}

// Moves from the current line to the target; false when it takes too many
// line feeds at once.
bool position_line(PcOutput& out, PrintFileState& state, unsigned target, bool system_36) {
  if (target > state.line) {
    unsigned feeds = target - state.line;
    if (feeds > PRINT_MAX_LINE_FEEDS) return false;
    repeat(out, PRINT_NEW_LINE, feeds);
  } else if (target == state.line) {
    out.put(PRINT_OVERPRINT);
  } else {
    out.put(PRINT_NEW_PAGE);
    // A lower line starts a new page; off System/36 the paper then goes
    // down from line 1 to the target.
    if (!system_36 && target > 1) repeat(out, PRINT_NEW_LINE, target - 1);
  }
  state.line = static_cast<std::uint16_t>(target);
  return true;
}

}  // namespace

ResultCode write_print_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t record_index,
                              PcOutput& out) {
  if (!is_print_view(ctx.fields) || record.size() < PRINT_RECORD_LENGTH) return RC_BAD_RECORD;
  std::array<std::uint8_t, PRINT_RECORD_LENGTH> text;
  std::memcpy(text.data(), record.data(), text.size());
  if (to_ascii(text.data(), text.size()) != text.size()) return RC_TO_ASCII;

  // Worked on a copy: the state moves on only with a record that went out
  // whole, so that a record refused for want of room can come again.
  PrintFileState state = record_index == 0 ? PrintFileState{} : ctx.print;
  std::size_t control_length = ctx.system_36 ? PRINT_CONTROL_S36 : PRINT_CONTROL_OTHER;
  if (ctx.system_36) {
    unsigned page = big_endian(text.data(), 2);
    unsigned line = big_endian(text.data() + 2, 2);
    std::uint32_t sequence = big_endian(text.data() + 4, 4);
    // A later page is reached page by page; an earlier one counts as a
    // restart and feeds as many pages as its number.
    unsigned feeds = page > state.page ? page - state.page : page < state.page ? page : 0;
    if (feeds > PRINT_MAX_PAGE_FEEDS) return RC_BAD_RECORD;
    repeat(out, PRINT_NEW_PAGE, feeds);
    if (page != state.page) state.line = 0;
    state.page = static_cast<std::uint16_t>(page);
    if (!position_line(out, state, line, true)) return RC_BAD_RECORD;
    if (sequence < state.last_sequence) out.put(PRINT_NEW_PAGE);
    state.last_sequence = sequence;
  } else {
    std::optional<unsigned> line = control_line(text.data(), state.line);
    if (!line || !position_line(out, state, *line, false)) return RC_BAD_RECORD;
  }

  std::span<const std::uint8_t> print_line = std::span(text).subspan(control_length);
  std::size_t length = print_line.size();
  while (length > 0 && print_line[length - 1] == ' ') --length;
  print_line = print_line.first(length);
  if (std::find(print_line.begin(), print_line.end(), 0) != print_line.end()) return RC_BAD_RECORD;
  out.put(print_line);
  if (!out.overflowed()) ctx.print = state;
  return RC_OK;
}

std::size_t print_max_output(const FormatContext&) { return PRINT_OUTPUT_MAX; }

ResultCode write_print_trailer(FormatContext&, dos::File& file, std::uint32_t) {
  return file.write_all(std::string(PRINT_NEW_LINE)) ? RC_OK : RC_PC_FILE_WRITE;
}

}  // namespace fvx
