// The trace file: one entry per screen handed to the host or answered.
#include "emu5250/screen_trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "codepage/code_page_037.h"
#include "dos/private_file.h"

namespace emu {

namespace {

// Writes screens to a trace file as hex and text. Each record call formats its whole entry under a
// lock and writes it to the descriptor the object owns. Formatting works on a copy of the screen,
// in which secret fields are masked before any line is produced. Times are seconds since the trace
// object was made.
constexpr int BYTES_PER_LINE = 32;
constexpr std::uint8_t EBCDIC_BLANK = 0x40;
constexpr std::uint8_t EBCDIC_ASTERISK = 0x5C;

const char* event_name(TraceEvent event) {
  switch (event) {
    case TraceEvent::ToHost: return "to host";
    case TraceEvent::Answer: return "answer";
    case TraceEvent::Connected: return "connected";
    case TraceEvent::NoAnswer: return "no answer (the host stopped answering)";
    case TraceEvent::Dropped: return "connection dropped";
  }
  return "?";
}

// Reads a full 32 bytes, as append_line does, so the screen size has to be a multiple of that.
bool all_blank(const std::uint8_t* bytes) {
  for (int i = 0; i < BYTES_PER_LINE; ++i) {
    if (bytes[i] != EBCDIC_BLANK) return false;
  }
  return true;
}

void append_line(std::string& out, int offset, const std::uint8_t* bytes) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d ", offset);
  out += buffer;
  for (int i = 0; i < BYTES_PER_LINE; ++i) {
    std::snprintf(buffer, sizeof buffer, " %02x", bytes[i]);
    out += buffer;
  }
  out += "  |";
  for (int i = 0; i < BYTES_PER_LINE; ++i) {
    const std::uint8_t c = CODE_PAGE_037_TO_ASCII[bytes[i]];
    // The code page turns the byte into ASCII first: 0xC1 shows as "A", and what is not printable
    // shows as a dot to keep the columns aligned.
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
  }
  out += "|\n";
}

}  // namespace

std::string format_trace_entry(double seconds, int session, TraceEvent event, const hostsim::Screen* screen,
                               const std::vector<hostsim::InputField>& secrets) {
  char heading[128];
  std::snprintf(heading, sizeof heading, "== %.3f s  session %d  %s", seconds, session, event_name(event));
  std::string out = heading;
  // Events without a screen, such as a dropped connection, are the heading line alone.
  if (screen == nullptr) return out + "\n";
  // Row and column count from 0: a cursor equal to SCREEN_COLUMNS is row 1, column 0.
  std::snprintf(heading, sizeof heading, "  cursor %d (row %d, column %d)\n", screen->cursor,
                screen->cursor / hostsim::SCREEN_COLUMNS, screen->cursor % hostsim::SCREEN_COLUMNS);
  out += heading;
  // A copy, because the caller goes on using its screen and must not get the asterisks.
  std::array<std::uint8_t, hostsim::SCREEN_SIZE> bytes = screen->buffer;
  for (const auto& secret : secrets) {
    for (int p = secret.start; p < secret.start + secret.length && p < hostsim::SCREEN_SIZE; ++p) {
      // Blanks stay blank, so an unfilled secret field still folds into a blank run. Positions
      // outside the screen are skipped.
      if (p >= 0 && bytes[p] != EBCDIC_BLANK) bytes[p] = EBCDIC_ASTERISK;
    }
  }
  bool in_blank_run = false;
  for (int offset = 0; offset < hostsim::SCREEN_SIZE; offset += BYTES_PER_LINE) {
    const std::uint8_t* line = bytes.data() + offset;
    if (all_blank(line)) {
      if (!in_blank_run) out += "*\n";
      // Set for the rest of the run, so five blank lines in a row give one "*"; the offset of the
      // next printed line shows how much was left out.
      in_blank_run = true;
      continue;
    }
    in_blank_run = false;
    append_line(out, offset, line);
  }
  return out;
}

fvx::dos::Result<std::unique_ptr<ScreenTrace>> ScreenTrace::open(const std::string& path) {
  // The trace holds screens: a file of the user's only, never one that
  // someone else made or a link put in its place.
  auto created = fvx::dos::create_private_file(path);
  if (!created.ok()) {
    return fvx::dos::Error{created.error().code, "cannot create the trace file " + path + ": " +
                                                     std::strerror(created.error().code)};
  }
  // release() gives up the descriptor, leaving the destructor of ScreenTrace as the one place that
  // closes it.
  return std::make_unique<ScreenTrace>(created.value().release());
}

ScreenTrace::ScreenTrace(int fd) : fd_(fd), start_(std::chrono::steady_clock::now()) {}

ScreenTrace::~ScreenTrace() { ::close(fd_); }

void ScreenTrace::record(int session, TraceEvent event, const hostsim::Screen* screen,
                         const std::vector<hostsim::InputField>& secrets) {
  // Taken before the clock is read, so entries from several sessions neither mix nor stand out of
  // time order.
  std::lock_guard<std::mutex> lock(mutex_);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const std::string entry = format_trace_entry(seconds, session, event, screen, secrets);
  std::size_t written = 0;
  while (written < entry.size()) {
    // A write may take only part of the entry; the loop goes on from there, and an interrupted
    // call is repeated.
    ssize_t n = ::write(fd_, entry.data() + written, entry.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk ends the trace, not the session
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace emu
