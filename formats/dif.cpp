// DIF text: the header and its patched tuple count, tuples item by item,
// the append scan and the tuple reader with the upload chunk cut.
#include "formats/dif.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace fvx {

namespace {

constexpr std::uint8_t LF = '\n';
constexpr std::uint8_t CR = '\r';
constexpr std::uint8_t FF = '\f';

// Compares the beginning only, so a line such as "-1,0" with more characters behind it is still
// recognised.
bool starts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// One line of a chunk: its text without the line end (LF, or CR LF).
struct Line {
  // A view into the chunk, valid only as long as the chunk's bytes are.
  std::string_view text;
  std::size_t next;  // offset after the line end
  bool complete;     // false: the bytes ended before a LF
};

// pos must not lie beyond the end of in, or the rest would wrap to a huge length. At the very end
// it gives an empty, incomplete line whose next is again in.size(), so a caller may ask for one
// more line without checking first. For "V", CR, LF at offset 10 the text is "V" and next is 13.
Line line_at(std::span<const std::uint8_t> in, std::size_t pos) {
  const auto* begin = reinterpret_cast<const char*>(in.data()) + pos;
  std::size_t rest = in.size() - pos;
  const void* lf = std::memchr(begin, LF, rest);
  if (lf == nullptr) return {std::string_view(begin, rest), in.size(), false};
  auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
  std::string_view text(begin, length);
  // Just one CR goes, and only in front of a LF; a line cut off after its CR keeps it.
  if (!text.empty() && text.back() == CR) text.remove_suffix(1);
  return {text, pos + length + 1, true};
}

// The line need not be complete: "-1,0" as the last bytes of a chunk already counts.
bool special_line_at(std::span<const std::uint8_t> in, std::size_t pos) {
  return starts_with(line_at(in, pos).text, DIF_SPECIAL_LINE);
}

// The end marker ("-1,0" then EOD) at pos.
bool end_marker_at(std::span<const std::uint8_t> in, std::size_t pos) {
  // The "-1,0" line must be complete so that a second line can follow, but EOD may be the last
  // text of the file without a line end.
  Line first = line_at(in, pos);
  if (!first.complete || !starts_with(first.text, DIF_SPECIAL_LINE)) return false;
  return starts_with(line_at(in, first.next).text, DIF_END_OF_DATA);
}

// Seeking by 0 from the current position moves nothing and returns the offset, or -1 on failure.
std::int64_t current_position(dos::File& file) { return lseek(file.fd(), 0, SEEK_CUR); }

}  // namespace

// --- Writing -----------------------------------------------------------

std::array<std::uint8_t, DIF_HEADER_LENGTH> make_dif_header(unsigned field_count) {
  std::array<std::uint8_t, DIF_HEADER_LENGTH> header{};
  auto* out = header.data();
  out = std::copy(DIF_HEADER_START.begin(), DIF_HEADER_START.end(), out);
  // Larger counts are held at 999 so that they fit three digits; a count of 42 becomes 042. The
  // fixed width keeps the tuple count at DIF_TUPLE_COUNT_OFFSET.
  unsigned count = std::min(field_count, 999u);
  *out++ = static_cast<std::uint8_t>('0' + count / 100);
  *out++ = static_cast<std::uint8_t>('0' + count / 10 % 10);
  *out++ = static_cast<std::uint8_t>('0' + count % 10);
  out = std::copy(DIF_HEADER_MIDDLE.begin(), DIF_HEADER_MIDDLE.end(), out);
  std::copy(DIF_HEADER_END.begin(), DIF_HEADER_END.end(), out);
  return header;
}

void put_dif_tuple_start(PcOutput& out) { out.put(DIF_TUPLE_START); }

// The value -12.34 becomes the lines "0,-12.34" and "V". dif_tuple_max_length counts on a text of
// at most DIF_NUMBER_TEXT_MAX characters.
void put_dif_number(PcOutput& out, std::string_view value_text) {
  out.put(DIF_NUMBER_START);
  out.put(value_text);
  out.put(DIF_NUMBER_END);
}

// The start and end pieces bring the enclosing quotes. Quotes inside need no doubling because
// read_dif_tuple takes off just the first and the last one.
void put_dif_string(PcOutput& out, std::string_view text) {
  out.put(DIF_STRING_START);
  out.put(text);
  out.put(DIF_STRING_END);
}

// A number item takes up to 2 + 63 + 5 = 70 bytes, a string item 9 plus its characters, and the
// tuple start 11. One number and one string of 5 characters give 11 + 70 + 9 + 5 = 95.
std::size_t dif_tuple_max_length(std::size_t number_fields, std::size_t string_fields,
                                 std::size_t string_characters) {
  constexpr std::size_t number_item = DIF_NUMBER_START.size() + DIF_NUMBER_TEXT_MAX + DIF_NUMBER_END.size();
  constexpr std::size_t string_item = DIF_STRING_START.size() + DIF_STRING_END.size();
  return DIF_TUPLE_START.size() + number_fields * number_item + string_fields * string_item + string_characters;
}

bool write_dif_header(dos::File& file, unsigned field_count) {
  auto header = make_dif_header(field_count);
  return file.write_all(header);
}

bool write_dif_trailer(dos::File& file, std::uint32_t tuple_count) {
  // Taken before the marker is written, since the cut and the final seeks are all reckoned from
  // it.
  std::int64_t at = current_position(file);
  if (at < 0) return false;
  const auto* trailer = reinterpret_cast<const std::uint8_t*>(DIF_TRAILER.data());
  // The end marker goes out before the count is touched, so the table is already closed if
  // patching the header fails.
  if (!file.write_all(std::span(trailer, DIF_TRAILER.size()))) return false;
  // Whatever stood behind the old end marker is not part of the table.
  if (!file.truncate(at + static_cast<std::int64_t>(DIF_TRAILER.size()))) return false;

  // The count goes in only where this program's header holds it.
  constexpr auto label_at = DIF_TUPLE_COUNT_OFFSET - static_cast<std::int64_t>(DIF_TUPLE_COUNT_LABEL.size());
  // Room for the label (10 bytes), five digits and the CR behind them: 16 bytes from offset 36.
  // The CR is checked because a longer count would have another digit there, and writing five
  // digits would change only part of it.
  std::array<std::uint8_t, DIF_TUPLE_COUNT_LABEL.size() + DIF_TUPLE_COUNT_DIGITS + 1> found{};
  if (file.seek(label_at) != label_at) return false;
  // The full read is tested first, so a file too short for these bytes is not compared at all.
  bool ours = file.read(found) == static_cast<std::int64_t>(found.size()) &&
              std::equal(DIF_TUPLE_COUNT_LABEL.begin(), DIF_TUPLE_COUNT_LABEL.end(), found.begin()) &&
              std::all_of(found.begin() + DIF_TUPLE_COUNT_LABEL.size(), found.end() - 1,
                          [](std::uint8_t c) { return c >= '0' && c <= '9'; }) &&
              found.back() == CR;
  // A foreign header is no failure: the count stays as it is and the position returns to the end
  // of the file.
  if (!ours) return file.seek(at + static_cast<std::int64_t>(DIF_TRAILER.size())) >= 0;

  std::uint32_t count = std::min(tuple_count, DIF_TUPLE_COUNT_MAX);
  std::array<std::uint8_t, DIF_TUPLE_COUNT_DIGITS> digits{};
  // Fills the digits from the right, so 123 becomes 00123.
  for (std::size_t i = digits.size(); i-- > 0; count /= 10) {
    digits[i] = static_cast<std::uint8_t>('0' + count % 10);
  }
  if (file.seek(DIF_TUPLE_COUNT_OFFSET) != DIF_TUPLE_COUNT_OFFSET || !file.write_all(digits)) return false;
  return file.seek(at + static_cast<std::int64_t>(DIF_TRAILER.size())) >= 0;
}

// --- Appending ---------------------------------------------------------

bool DifTupleCounter::feed(std::span<const std::uint8_t> bytes) {
  // All state lives in members, so a line may be split between two pieces. CR is below 32 and is
  // dropped, which makes CR LF and LF alone work alike.
  for (std::uint8_t c : bytes) {
    if (done_) return false;
    if (c == LF || c == FF || c == DIF_DOS_END_OF_FILE) {
      end_line();
      line_start_ = offset_ + 1;
    } else if (c >= 32 && kept_count_ < kept_.size()) {
      // Four characters are enough, as "-1,0" is the longest beginning that end_line looks for.
      kept_[kept_count_++] = static_cast<char>(c);
    }
    ++offset_;
  }
  return !done_;
}

// Judges the line just ended by its kept characters. Each line that is not blank replaces what is
// remembered about the line before it, so EOD is paired with a "-1,0" only when that came directly
// before.
void DifTupleCounter::end_line() {
  std::string_view kept(kept_.data(), kept_count_);
  kept_count_ = 0;
  if (kept.empty()) return;  // a blank line changes nothing, not even what came just before
  // Saved before the reset below, because the EOD branch still needs it.
  std::int64_t special_before = previous_line_special_;
  previous_line_special_ = -1;
  if (starts_with(kept, DIF_SPECIAL_LINE)) {
    if (first_special_ < 0) first_special_ = line_start_;
    last_special_ = line_start_;
    // The new "-1,0" has no BOT yet; finish() must know whether the last one was counted as a
    // tuple.
    tuple_after_last_special_ = false;
    previous_line_special_ = line_start_;
  } else if (starts_with(kept, DIF_BEGIN_OF_TUPLE)) {
    // The count stops at its maximum instead of overflowing.
    if (tuples_ < INT32_MAX) ++tuples_;
    if (last_special_ >= 0) tuple_after_last_special_ = true;
  } else if (starts_with(kept, DIF_END_OF_DATA)) {
    // New tuples replace the end marker, from its "-1,0" line on.
    done_ = true;
    end_position_ = special_before >= 0 ? special_before : line_start_;
  }
}

// Take a 72-byte header, a tuple of 19 bytes at 72 and another at 91, with no end marker. Both
// were counted, but the second may be incomplete, so the result is 1 tuple and position 91. If the
// file stops right after the "-1,0" at 91, only one was counted and the result is the same.
DifTupleCounter::Result DifTupleCounter::finish() {
  if (!done_ && line_start_ < offset_) end_line();  // a last line without its line end
  if (done_) return {tuples_, end_position_};
  if (last_special_ < 0) return {-1, 0};
  // Without an end marker the last tuple may be cut short: it is written over.
  return {tuple_after_last_special_ ? tuples_ - 1 : tuples_, last_special_};
}

std::int32_t count_dif_tuples(dos::File& file) {
  // The counter's offsets start at 0, so they are file offsets only when reading starts there too.
  if (file.seek(0) != 0) return -1;
  DifTupleCounter counter;
  std::array<std::uint8_t, 16384> buffer{};
  for (;;) {
    std::int64_t n = file.read(buffer);
    if (n < 0) return -1;
    if (n == 0 || !counter.feed(std::span(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  auto result = counter.finish();
  if (result.tuples < 0) return -1;
  // Reading in blocks has moved the file past the write position.
  if (file.seek(result.position) != result.position) return -1;
  return result.tuples;
}

// --- Reading -----------------------------------------------------------

DifTupleRead read_dif_tuple(std::span<const std::uint8_t> in, std::span<const DifExpectedItem> items,
                            std::span<std::string_view> texts) {
  constexpr DifTupleRead bad{DifTupleStatus::Bad, 0};
  Line special = line_at(in, 0);
  // A chunk that does not start on a tuple is Malformed, not Bad: the caller cannot treat it as
  // one faulty record.
  if (!special.complete || !starts_with(special.text, DIF_SPECIAL_LINE)) {
    return {DifTupleStatus::Malformed, 0};
  }
  Line kind = line_at(in, special.next);
  // Tested before completeness, since EOD may end the file without a line end.
  if (starts_with(kind.text, DIF_END_OF_DATA)) return {DifTupleStatus::EndOfData, kind.next};
  if (!kind.complete || !starts_with(kind.text, DIF_BEGIN_OF_TUPLE)) return {DifTupleStatus::Malformed, 0};

  std::size_t pos = kind.next;
  for (std::size_t i = 0; i < items.size() && i < texts.size(); ++i) {
    // An item is two lines: type and number, then the string or indicator.
    Line numbers = line_at(in, pos);
    // If the first line was incomplete, its next is the end of in and this line is simply empty,
    // so both can be checked together.
    Line value = line_at(in, numbers.next);
    if (!numbers.complete || !value.complete) return bad;
    if (items[i].kind == DifItemKind::Number) {
      if (!starts_with(numbers.text, DIF_NUMBER_ITEM)) return bad;
      std::string_view text = numbers.text.substr(DIF_NUMBER_ITEM.size());
      // The indicator must match as a whole, unlike the line beginnings elsewhere.
      if (text.size() > DIF_NUMBER_TEXT_MAX || value.text != DIF_VALUE_INDICATOR) return bad;
      texts[i] = text;
    } else {
      if (!starts_with(numbers.text, DIF_STRING_ITEM)) return bad;
      std::string_view text = value.text;
      // A single quote character would pass as both first and last; the length test rules that out
      // and keeps size() - 2 from wrapping.
      if (text.size() < 2 || text.front() != '"' || text.back() != '"') return bad;
      text = text.substr(1, text.size() - 2);
      if (text.size() > items[i].max_length) return bad;
      texts[i] = text;
    }
    pos = value.next;
  }
  // A tuple with more items than fields is as bad as one with fewer.
  if (pos < in.size() && !special_line_at(in, pos)) return bad;
  return {DifTupleStatus::Tuple, pos};
}

// The first line is passed over because it is normally the current tuple's own "-1,0". For input
// that is not empty the result is therefore above 0, and a caller that skips always moves on.
std::size_t find_next_dif_tuple(std::span<const std::uint8_t> in) {
  std::size_t pos = in.empty() ? 0 : line_at(in, 0).next;
  while (pos < in.size()) {
    if (special_line_at(in, pos)) return pos;
    pos = line_at(in, pos).next;
  }
  return in.size();
}

// A full chunk with tuples at 0, 1500 and 3000 gives 3000 usable bytes, as the third tuple may go
// on in the next chunk. A short read means the file ended, so its last tuple is used as well.
DifChunkCut cut_dif_chunk(std::span<const std::uint8_t> chunk, bool short_read) {
  std::size_t last_special = 0;
  bool special_after_start = false;
  for (std::size_t pos = 0; pos < chunk.size(); pos = line_at(chunk, pos).next) {
    if (!special_line_at(chunk, pos)) continue;
    if (end_marker_at(chunk, pos)) return {true, pos};  // the data ends before the marker
    // A cut at offset 0 would leave nothing to read, so the first tuple's start does not count.
    if (pos > 0) {
      last_special = pos;
      special_after_start = true;
    }
  }
  if (short_read) {
    std::size_t usable = chunk.size();
    if (usable > 0 && chunk[usable - 1] == DIF_DOS_END_OF_FILE) --usable;
    return {true, usable};
  }
  if (!special_after_start) return {false, 0};
  // An end marker split by the chunk's end is cut off here like a tuple, so it can be seen whole
  // at the start of the next chunk.
  return {true, last_special};
}

// Uses the append counter only to find the first "-1,0" line; its tuple count is ignored.
std::int64_t find_first_dif_tuple(dos::File& file) {
  if (file.seek(0) != 0) return -1;
  DifTupleCounter counter;
  std::array<std::uint8_t, 4096> buffer{};
  while (counter.first_special_line() < 0) {
    std::int64_t n = file.read(buffer);
    if (n <= 0) break;
    if (!counter.feed(std::span(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  if (counter.first_special_line() < 0) counter.finish();  // the last line may lack its line end
  std::int64_t at = counter.first_special_line();
  // The last block was read past that line, so the file has to be moved back to it.
  if (at < 0 || file.seek(at) != at) return -1;
  return at;
}

}  // namespace fvx
