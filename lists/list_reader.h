// Line reading for the program's small text files (batch lists,
// "signon.dat", ".cfs" keyboard files): one line of at most 79 printable
// characters at a time, read the way DOS text files are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"

namespace fvx {

inline constexpr std::size_t LIST_LINE_SIZE = 80;  // 79 characters and the zero
using ListLine = char[LIST_LINE_SIZE];

// Where lines come from: the bytes of an open file or of memory.
class LineSource {
 public:
  static constexpr int END_OF_INPUT = -1;
  static constexpr int READ_FAILED = -2;
  virtual ~LineSource() = default;
  // The next byte (0-255), END_OF_INPUT or READ_FAILED.
  virtual int next_byte() = 0;
};

// Reads an open file from its current position, in blocks.
class FileLineSource final : public LineSource {
 public:
  explicit FileLineSource(dos::File& file) : file_(file) {}
  int next_byte() override;

 private:
  dos::File& file_;
  std::uint8_t block_[512];
  std::size_t used_ = 0;
  std::size_t filled_ = 0;
  bool failed_ = false;
};

class MemoryLineSource final : public LineSource {
 public:
  explicit MemoryLineSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int next_byte() override { return at_ < bytes_.size() ? bytes_[at_++] : END_OF_INPUT; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Clears line, then stores the line's characters of code 32 and above
// (carriage returns and other control codes are dropped) up to a line feed,
// form feed, Ctrl-Z or the end of the input. Returns the number stored: 0
// for an empty line or the end of the input, -1 on a read error. A line
// longer than 79 characters is cut: the rest of it up to its end is skipped,
// so the next call starts with the next line.
int read_list_line(LineSource& source, ListLine& line);

}  // namespace fvx
