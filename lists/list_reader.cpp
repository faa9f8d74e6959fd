// Line reading for the program's small text files.
#include "lists/list_reader.h"

#include <cstring>

namespace fvx {

namespace {

// Cuts a stream of bytes into short, zero-terminated lines. read_list_line asks a LineSource for
// one byte at a time, and FileLineSource refills its block once all of its bytes are handed out.
constexpr int LINE_FEED = 10;
constexpr int FORM_FEED = 12;
constexpr int END_OF_FILE_MARK = 26;  // Ctrl-Z
constexpr int FIRST_PRINTABLE = 32;

bool ends_line(int c) { return c == LINE_FEED || c == FORM_FEED || c == END_OF_FILE_MARK; }

}  // namespace

int FileLineSource::next_byte() {
  // A failure is final: later calls report it again without touching the file.
  if (failed_) return READ_FAILED;
  if (used_ == filled_) {
    std::int64_t got = file_.read(block_);
    if (got < 0) {
      failed_ = true;
      return READ_FAILED;
    }
    if (got == 0) return END_OF_INPUT;
    used_ = 0;
    filled_ = static_cast<std::size_t>(got);
  }
  return block_[used_++];
}

int read_list_line(LineSource& source, ListLine& line) {
  std::memset(line, 0, LIST_LINE_SIZE);
  int stored = 0;
  for (;;) {
    int c = source.next_byte();
    if (c == LineSource::READ_FAILED) return -1;
    if (c == LineSource::END_OF_INPUT || ends_line(c)) return stored;
    if (c < FIRST_PRINTABLE) continue;
    // The last place is never written, so the zero from memset always ends the line.
    if (stored < static_cast<int>(LIST_LINE_SIZE) - 1) line[stored++] = static_cast<char>(c);
  }
}

}  // namespace fvx
