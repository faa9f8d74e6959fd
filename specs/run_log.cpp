// The run log: its header line, DOS line ends and write failures kept.
#include "specs/run_log.h"

#include <cerrno>
#include <span>

#include "toolkit/date_time.h"

namespace fvx {

// Formats the log's header and carries text to the file with DOS line ends, keeping the first
// write error from create, which resets it, until close returns it.
std::string run_log_header(const dos::LocalTime& now) {
  return tk::format_date_medium(now) + "     " + tk::format_time_hm(now) + "\n\n";
}

int RunLog::create(const std::string& name) {
  write_error_ = 0;
  auto opened = dos::File::open(name, dos::OpenMode::Create);
  if (!opened.ok()) return opened.error().code != 0 ? opened.error().code : EIO;
  file_ = std::move(opened.value());
  return 0;
}

void RunLog::write(std::string_view text) {
  if (!file_.is_open() || write_error_ != 0) return;
  std::string stored;
  stored.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  // Cleared so that an older errno is not taken for this failure; one that sets no errno is kept
  // as EIO.
  errno = 0;
  if (!file_.write_all(stored)) write_error_ = errno != 0 ? errno : EIO;
}

int RunLog::close() {
  if (!file_.is_open()) return write_error_;
  const int closed = file_.close();
  // An earlier write error wins over the result of closing.
  if (write_error_ == 0) write_error_ = closed;
  return write_error_;
}

}  // namespace fvx
