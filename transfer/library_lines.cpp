// Member records and text lines of System/38, AS/400 and System/36 library
// members.
//
// System/38 and AS/400 record (L bytes, EBCDIC):
//   source member:  +0 sequence number, 6 digits  +6 date, 6 digits
//                   +12 text, L - 12 bytes, blank-filled
//   other member:   +0 text, L bytes, blank-filled
//
// System/36 compressed record: control bytes with their data, as the sector
// decompression reads them: 0x80 | k followed by k literal characters, or a
// count of 1 to 127 blanks; the last count stands for the blanks up to L.
#include "transfer/library_lines.h"

#include <cstring>

#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::uint8_t LITERAL_FLAG = 0x80;
constexpr std::size_t MAX_RUN = 127;
constexpr std::size_t MIN_BLANK_RUN = 3;
constexpr std::uint32_t LAST_PLAIN_LINE = 9999;

bool is_line_end(std::uint8_t c) { return c == '\r' || c == '\n'; }

// The end of the line that starts at `from`: the index of its CR or LF, or
// `available` when there is none.
std::size_t find_line_end(const std::uint8_t* text, std::size_t from, std::size_t available) {
  std::size_t i = from;
  while (i < available && !is_line_end(text[i])) ++i;
  return i;
}

// Bytes the line end at `end` takes: CR, CR LF or LF.
std::size_t line_end_length(const std::uint8_t* text, std::size_t end, std::size_t available) {
  if (text[end] == '\r' && end + 1 < available && text[end + 1] == '\n') return 2;
  return 1;
}

bool source_member(const TransferContext& ctx) { return ctx.member_kind == 'S'; }

// Compressed record being built: the reserved control byte of the literal
// run in progress and where its characters start.
class S36RecordWriter {
 public:
  explicit S36RecordWriter(std::uint8_t* out) : out_(out) { reserve_control(); }

  bool literal(std::uint8_t c) {
    if (size_ - literal_start_ == MAX_RUN) {
      if (!close_literal()) return false;
      reserve_control();
    }
    return put(c);
  }

  // Closes the literal run, writes the blanks and reserves a new control.
  bool blank_run(std::size_t blanks) {
    if (!close_literal() || !put_blanks(blanks)) return false;
    reserve_control();
    return !full_;
  }

  bool finish(std::size_t trailing_blanks) { return close_literal() && put_blanks(trailing_blanks); }

  bool converted() const { return converted_; }
  std::size_t size() const { return size_; }

 private:
  bool put(std::uint8_t c) {
    if (size_ >= S36_RECORD_MAX) {
      full_ = true;
      return false;
    }
    out_[size_++] = c;
    return true;
  }
  void reserve_control() {
    control_at_ = size_;
    put(0);
    literal_start_ = size_;
  }
  bool close_literal() {
    if (full_) return false;
    const std::size_t length = size_ - literal_start_;
    if (length > 0 && to_ebcdic(out_ + literal_start_, length) != length) {
      converted_ = false;
      return false;
    }
    out_[control_at_] = static_cast<std::uint8_t>(LITERAL_FLAG | length);
    return !full_;
  }
  bool put_blanks(std::size_t blanks) {
    while (blanks > 0) {
      const std::size_t run = blanks < MAX_RUN ? blanks : MAX_RUN;
      if (!put(static_cast<std::uint8_t>(run))) return false;
      blanks -= run;
    }
    return true;
  }

  std::uint8_t* out_;
  std::size_t size_ = 0;
  std::size_t control_at_ = 0;
  std::size_t literal_start_ = 0;
  bool full_ = false;
  bool converted_ = true;
};

}  // namespace

ResultCode library_record_to_line(const TransferContext& ctx, std::span<const std::uint8_t> record_bytes,
                                  std::span<std::uint8_t> line, std::size_t& produced) {
  produced = 0;
  std::size_t length = ctx.library_record_length;
  std::size_t skip = 0;
  if (source_member(ctx)) {
    if (length < SOURCE_PREFIX_LENGTH) return RC_BAD_RECORD;
    skip = SOURCE_PREFIX_LENGTH;
  } else if (length == 0) {
    return RC_BAD_RECORD;
  }
  if (record_bytes.size() < length || line.size() < LIBRARY_LINE_MAX_OUTPUT) return RC_BAD_RECORD;
  const std::uint8_t* record = record_bytes.data();
  std::uint8_t* out = line.data();
  std::size_t text = length - skip;
  std::memcpy(out, record + skip, text);
  if (text > 0 && to_ascii(out, text) != text) return RC_TO_ASCII;
  while (text > 0 && out[text - 1] == ' ') --text;
  out[text++] = '\r';
  out[text++] = '\n';
  produced = text;
  return RC_OK;
}

void source_sequence_number(std::uint32_t line, std::span<char, SEQUENCE_NUMBER_SIZE> out) {
  std::uint32_t number;
  if (line <= LAST_PLAIN_LINE) number = line * 100;
  else if (line - LAST_PLAIN_LINE < 100) number = LAST_PLAIN_LINE * 100 + (line - LAST_PLAIN_LINE);
  else number = 999999;
  for (std::size_t i = SEQUENCE_NUMBER_SIZE; i-- > 0;) {
    out[i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

ResultCode line_to_library_record(const TransferContext& ctx, std::span<const std::uint8_t> line,
                                  std::span<std::uint8_t> record, std::size_t& consumed) {
  consumed = 0;
  const std::size_t length = ctx.library_record_length;
  if (record.size() < length) return RC_BAD_RECORD;
  const std::uint8_t* text = line.data();
  const std::size_t available = line.size();
  std::uint8_t* out = record.data();
  std::size_t o = 0;
  if (source_member(ctx)) {
    if (length < SOURCE_PREFIX_LENGTH) return RC_BAD_RECORD;
    char sequence[SEQUENCE_NUMBER_SIZE];
    source_sequence_number(ctx.record_count + 1, sequence);
    std::memcpy(out, sequence, SEQUENCE_NUMBER_SIZE);
    std::memset(out + SEQUENCE_NUMBER_SIZE, '0', SOURCE_PREFIX_LENGTH - SEQUENCE_NUMBER_SIZE);
    o = SOURCE_PREFIX_LENGTH;
  } else if (length == 0) {
    return RC_BAD_RECORD;
  }
  const std::size_t start = (available > 0 && text[0] == '\n') ? 1 : 0;
  const std::size_t end = find_line_end(text, start, available);
  if (end == available) return RC_BAD_RECORD;
  const std::size_t characters = end - start;
  if (characters > length - o) return RC_BAD_RECORD;
  std::memcpy(out + o, text + start, characters);
  o += characters;
  std::memset(out + o, ' ', length - o);
  if (to_ebcdic(out, length) != length) return RC_TO_EBCDIC;
  consumed = end + line_end_length(text, end, available);
  return RC_OK;
}

ResultCode line_to_s36_record(TransferContext& ctx, std::span<const std::uint8_t> line,
                              std::span<std::uint8_t> record_bytes, std::size_t& consumed, std::size_t& produced) {
  consumed = 0;
  produced = 0;
  const std::size_t length = ctx.library_record_length;
  if (length == 0 || record_bytes.size() < S36_RECORD_MAX) return RC_BAD_RECORD;
  const std::uint8_t* text = line.data();
  const std::size_t available = line.size();
  std::uint8_t* out = record_bytes.data();
  const std::size_t end = find_line_end(text, 0, available);
  if (end == available || end > length) return RC_BAD_RECORD;
  std::size_t last = end;  // blanks before the line end count with the missing ones
  while (last > 0 && text[last - 1] == ' ') --last;

  S36RecordWriter record(out);
  for (std::size_t i = 0; i < last;) {
    std::size_t blanks = 0;
    while (i + blanks < last && text[i + blanks] == ' ') ++blanks;
    bool ok;
    if (blanks >= MIN_BLANK_RUN) {
      ok = record.blank_run(blanks);
      i += blanks;
    } else {
      ok = record.literal(text[i]);
      ++i;
    }
    if (!ok) return record.converted() ? RC_BAD_RECORD : RC_TO_EBCDIC;
  }
  if (!record.finish(length - last)) return record.converted() ? RC_BAD_RECORD : RC_TO_EBCDIC;
  ++ctx.record_count;
  consumed = end + line_end_length(text, end, available);
  produced = record.size();
  return RC_OK;
}

}  // namespace fvx
