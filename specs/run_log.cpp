#include "specs/run_log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <span>

namespace fvx {

namespace {

constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* month_name(int month) { return month >= 1 && month <= 12 ? MONTH_NAMES[month - 1] : "???"; }

}  // namespace

std::string run_log_header(const dos::LocalTime& now) {
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  const char* suffix = now.hour < 12 ? "am" : "pm";
  char text[64];
  std::snprintf(text, sizeof text, "%s %d, %02d     %d:%02d%s\n\n", month_name(now.month), now.day,
                ((now.year % 100) + 100) % 100, hour12, now.minute, suffix);
  return text;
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
  errno = 0;
  if (!file_.write_all(stored)) write_error_ = errno != 0 ? errno : EIO;
}

int RunLog::close() {
  if (!file_.is_open()) return write_error_;
  const int closed = file_.close();
  if (write_error_ == 0) write_error_ = closed;
  return write_error_;
}

}  // namespace fvx
