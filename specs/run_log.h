// The run log "ferrovex.log" of a batch run: recreated by every run, written
// in DOS text mode (each "\n" is stored as CR LF), and watched for write
// failures so that a full disk is reported instead of silently losing lines.
#pragma once

#include <string>
#include <string_view>

#include "dos/clock.h"
#include "dos/files.h"

namespace fvx {

inline constexpr const char* RUN_LOG_FILE = "ferrovex.log";
inline constexpr const char* RUN_LOG_DISPLAY_NAME = "FERROVEX.LOG";  // as messages name it

// The header line: the toolkit's medium date ("Dec 30, 26"), five blanks,
// its hours and minutes ("4:07pm"), two line ends.
std::string run_log_header(const dos::LocalTime& now);

class RunLog {
 public:
  // Creates or truncates the log; 0, or the system error number.
  int create(const std::string& name = RUN_LOG_FILE);
  bool is_open() const { return file_.is_open(); }

  // Writes text with each "\n" turned into CR LF. After the first failure
  // nothing more is written and write_error() keeps its error number.
  void write(std::string_view text);

  // Closes the log; 0 when every line reached the file, otherwise the error
  // number of the first failed write or of the close.
  int close();
  int write_error() const { return write_error_; }

 private:
  dos::File file_;
  int write_error_ = 0;
};

}  // namespace fvx
