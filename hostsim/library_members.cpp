// Member records of System/38 and AS/400, and the System/36 compression.
#include "hostsim/library_members.h"

#include <algorithm>

#include "hostsim/ebcdic.h"

namespace hostsim {
namespace {

// Turns member lines into the two wire forms and back: fixed-length EBCDIC records, and the
// System/36 stream of literal and blank runs. The compressor cuts the text into runs, and the
// helpers split runs too long for one control byte. The decoder keeps its place in a record
// between calls, so one decoder must get the blocks of an upload in order. Runs stop at 127
// because the high bit of a control byte marks a literal.
constexpr int MAX_RUN = 127;

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The remainder keeps the text within six digits, so the padding count cannot go below zero:
// 1000100 becomes 000100. The caller turns negative numbers into 0 first.
std::string six_digits(std::int64_t value) {
  std::string text = std::to_string(value % 1000000);
  return std::string(6 - text.size(), '0') + text;
}

void append_blank_runs(int count, std::vector<std::uint8_t>& out) {
  while (count > 0) {
    int run = std::min(count, MAX_RUN);
    out.push_back(static_cast<std::uint8_t>(run));
    count -= run;
  }
}

void append_literal(std::string_view text, std::vector<std::uint8_t>& out) {
  while (!text.empty()) {
    std::size_t run = std::min<std::size_t>(text.size(), MAX_RUN);
    out.push_back(static_cast<std::uint8_t>(0x80 | run));
    append_ebcdic_field(text.substr(0, run), run, out);
    text.remove_prefix(run);
  }
}

}  // namespace

void encode_member_record(const MemberLine& line, char kind, int record_length, std::vector<std::uint8_t>& out) {
  auto width = static_cast<std::size_t>(record_length);
  // A source record of 12 bytes or fewer gets no prefix, which keeps the unsigned width from
  // wrapping below zero.
  if (kind == MEMBER_SOURCE && record_length > SOURCE_PREFIX_LENGTH) {
    std::string date = line.date.size() == 6 && all_digits(line.date) ? line.date : "000000";
    std::string prefix = six_digits(line.sequence < 0 ? 0 : line.sequence) + date;
    append_ebcdic_field(prefix, prefix.size(), out);
    width -= SOURCE_PREFIX_LENGTH;
  }
  append_ebcdic_field(line.text, width, out);
}

std::optional<MemberLine> decode_member_record(std::span<const std::uint8_t> record, char kind) {
  MemberLine line;
  line.date = "000000";
  if (kind == MEMBER_SOURCE) {
    if (record.size() < SOURCE_PREFIX_LENGTH) return std::nullopt;
    std::string prefix = ebcdic_to_ascii(record.first(SOURCE_PREFIX_LENGTH));
    // Checking for digits first means stoll cannot throw here.
    if (!all_digits(prefix)) return std::nullopt;
    line.sequence = std::stoll(prefix.substr(0, 6));
    line.date = prefix.substr(6, 6);
    record = record.subspan(SOURCE_PREFIX_LENGTH);
  }
  line.text = trim_right(ebcdic_to_ascii(record));
  return line;
}

void compress_s36_record(std::string_view text, int record_length, std::vector<std::uint8_t>& out) {
  if (text.size() > static_cast<std::size_t>(record_length)) text = text.substr(0, record_length);
  std::size_t end = text.find_last_not_of(' ');
  text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  std::size_t literal_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != ' ') {
      ++i;
      continue;
    }
    std::size_t run_end = text.find_first_not_of(' ', i);
    std::size_t run = run_end - i;  // text ends in a non-blank, so run_end exists
    // A blank run costs its own control byte and one for the literal after it, so one or two
    // blanks stay in the literal. With length 80, five letters, four blanks and three letters give
    // 0x85, 4, 0x83 and a closing 68.
    if (run >= 3) {
      append_literal(text.substr(literal_start, i - literal_start), out);
      append_blank_runs(static_cast<int>(run), out);
      literal_start = run_end;
    }
    i = run_end;
  }
  append_literal(text.substr(literal_start), out);
  append_blank_runs(record_length - static_cast<int>(text.size()), out);
}

std::optional<std::size_t> S36RecordDecoder::feed(std::span<const std::uint8_t> block,
                                                  std::vector<std::string>& records) {
  std::size_t i = 0;
  auto finish_record_if_full = [&] {
    // position_ counts a literal in full as soon as its control byte is read, so a full position
    // alone does not mean that its bytes have arrived.
    if (position_ == record_length_ && literal_left_ == 0) {
      records.push_back(trim_right(current_));
      current_.clear();
      position_ = 0;
    }
  };
  while (i < block.size()) {
    if (literal_left_ > 0) {
      std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(literal_left_), block.size() - i);
      for (std::size_t k = 0; k < take; ++k) current_ += to_ascii(block[i + k]);
      i += take;
      literal_left_ -= static_cast<int>(take);
      finish_record_if_full();
      continue;
    }
    std::uint8_t control = block[i++];
    // The zero byte is not counted in the result.
    if (control == 0) return i - 1;
    int run = control & 0x7F;
    if (position_ + run > record_length_) return std::nullopt;
    position_ += run;
    if (control & 0x80) {
      literal_left_ = run;
    } else {
      current_.append(static_cast<std::size_t>(run), ' ');
    }
    finish_record_if_full();
  }
  return i;
}

}  // namespace hostsim
