// Fuzzes the System/36 record decoder with arbitrary upload blocks, and
// checks that lines compressed by the host decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/library_members.h"

// Feeds the input to a System/36 record decoder in blocks and aborts if it claims more bytes than
// a block holds or returns a record that is too long. It then turns the same bytes into text
// lines, compresses them into one stream and requires a fresh decoder to give the lines back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Gives a length from 1 to 127, never zero.
  int record_length = 1 + data[0] % 127;
  std::span<const std::uint8_t> rest(data + 1, size - 1);

  hostsim::S36RecordDecoder decoder(record_length);
  std::vector<std::string> records;
  for (std::size_t at = 0; at < rest.size(); at += 97) {
    auto block = rest.subspan(at, std::min<std::size_t>(97, rest.size() - at));
    auto read = decoder.feed(block, records);
    // Refusing a bad block is a valid outcome; records decoded before it are still checked.
    if (!read) break;
    if (*read > block.size()) std::abort();
  }
  for (const auto& r : records) {
    if (r.size() > static_cast<std::size_t>(record_length)) std::abort();
  }

  // Printable lines (letters, digits, blanks) survive compression unchanged.
  std::vector<std::string> lines(1);
  for (std::uint8_t b : rest) {
    if (b == '\n') {
      lines.emplace_back();
    } else {
      // Maps any byte to one of ten characters, the blank included, so runs of blanks occur.
      lines.back() += " ABCXYZ019"[b % 10];
    }
  }
  std::vector<std::uint8_t> stream;
  for (const auto& line : lines) hostsim::compress_s36_record(line, record_length, stream);
  hostsim::S36RecordDecoder back(record_length);
  std::vector<std::string> decoded;
  if (!back.feed(stream, decoded) || decoded.size() != lines.size()) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line longer than the record is cut and trailing blanks are lost, so the expected text gets
    // the same treatment.
    std::string expected = lines[i].substr(0, static_cast<std::size_t>(record_length));
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    if (decoded[i] != expected) std::abort();
  }
  return 0;
}
