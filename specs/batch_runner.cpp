// The batch runner: list lines to loaded specifications, sign-on and host
// application as needed, one transfer each, and the run log of it all.
#include "specs/batch_runner.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "dos/clock.h"
#include "lists/list_reader.h"
#include "records/transfer_spec.h"
#include "specs/logon_state.h"
#include "specs/progress_box.h"
#include "specs/request_fill.h"
#include "specs/run_log.h"
#include "specs/spec_file.h"
#include "toolkit/boxes.h"
#include "toolkit/messages.h"
#include "transfer/progress.h"

namespace fvx {

std::uint16_t logged_on = 0;
LogonParams current_logon{};

namespace {

// Box and log messages of the run, by number.
enum : int {
  MSG_WRITING_FILE = 43,
  MSG_OPENING_FILE = 62,
  MSG_EXECUTING_SPEC = 155,
  MSG_SUCCEEDED_BOX = 158,
  MSG_FAILED_BOX = 159,
  MSG_LOGGING_OFF = 161,
  MSG_LOGGING_ON = 162,
  MSG_TERMINATING = 163,
  MSG_STARTING = 164,
  LOG_OPENING_SPEC = 195,
  LOG_READING_SPEC = 196,
  LOG_SIZE_MISMATCH = 198,
  LOG_NO_MEMORY_REQUEST = 199,
  LOG_READING_CRITERIA = 200,
  LOG_NO_MEMORY_CRITERIA = 201,
  LOG_RUNNING = 202,
  LOG_FORCING = 203,
  LOG_TERMINATE_FAILED = 204,
  LOG_LOG_OFF_FAILED = 205,
  LOG_LOGGING_ON = 206,
  LOG_LOG_ON_FAILED = 207,
  LOG_START_FAILED = 208,
  LOG_SUCCEEDED = 209,
  LOG_FAILED = 210,
  LOG_COUNT_AND_TIME = 211,
  LOG_DONE = 212,
  LOG_LOGGED_OFF_WARNING = 213,
  LOG_STRIKE_ANY_KEY = 214,
};

constexpr int SUCCESS_BOX_SECONDS = 1;
constexpr int FAILURE_BOX_SECONDS = 5;
constexpr const char* ONE_BLANK = " ";

// A result code as the messages' "%d" shows it: a signed 16-bit number
// (the sign-on's configuration failure is -1).
int code_number(ResultCode code) { return static_cast<std::int16_t>(code); }

// The progress box is the engine's display while the run lasts.
class ProgressInstalled {
 public:
  explicit ProgressInstalled(ProgressDisplay& display) { set_progress_display(&display); }
  ~ProgressInstalled() { set_progress_display(nullptr); }
  ProgressInstalled(const ProgressInstalled&) = delete;
  ProgressInstalled& operator=(const ProgressInstalled&) = delete;
};

class BatchRun {
 public:
  BatchRun(BatchHost& host, RunLog& log) : host_(host), log_(log), progress_(box_) {}

  void run_list(LineSource& list);
  void sign_off_if_signed_on_by_run(std::uint16_t initial_state);
  void close_box() { box_.close(); }

 private:
  void run_spec(const std::string& file_name);
  bool load_spec(const std::string& file_name, TransferRequest& request, std::vector<SelectionCriterion>& criteria);
  void force_sign_off();
  bool sign_on(TransferRequest& request);
  void transfer(const std::string& file_name, TransferRequest& request,
                std::span<const SelectionCriterion> criteria);

  void log(int message) { log_.write(tk::message_text(message)); }
  void log_code(int message, ResultCode code) { log_.write(tk::format_message(message, code_number(code))); }
  void log_file(int message, const std::string& file_name) {
    log_.write(tk::format_message(message, file_name.c_str()));
  }
  void log_error_file(int message, int error, const std::string& file_name) {
    log_.write(tk::format_message(message, error, file_name.c_str()));
  }

  BatchHost& host_;
  RunLog& log_;
  ProgressBox box_;
  ProgressInstalled progress_;
};

void BatchRun::run_list(LineSource& list) {
  ListLine line;
  while (read_list_line(list, line) > 0) run_spec(existing_spec_file_name(line));
}

void BatchRun::run_spec(const std::string& file_name) {
  TransferRequest request{};
  std::vector<SelectionCriterion> criteria;
  if (!load_spec(file_name, request, criteria)) return;
  if (logged_on == 1 && spec_text(current_spec.force_log_on) == "Yes") force_sign_off();
  if (logged_on == 0 && !sign_on(request)) return;
  transfer(file_name, request, criteria);
}

// Reads the file into current_spec and builds the request with its
// criteria; false after the log line that says why not.
bool BatchRun::load_spec(const std::string& file_name, TransferRequest& request,
                         std::vector<SelectionCriterion>& criteria) {
  // List lines name files of the current directory only.
  if (!is_plain_spec_name(file_name)) {
    log_error_file(LOG_OPENING_SPEC, SPEC_NAME_INVALID_ERROR, file_name);
    return false;
  }
  auto opened = dos::File::open(file_name, dos::OpenMode::Read);
  if (!opened.ok()) {
    log_error_file(LOG_OPENING_SPEC, opened.error().code, file_name);
    return false;
  }
  dos::File& file = opened.value();
  // A short header leaves the specification in memory as it was.
  TransferSpec header{};
  if (SpecFileResult read = read_batch_spec_header(file, header); !read.ok()) {
    log_error_file(read.message, read.error, file_name);
    return false;
  }
  current_spec = header;
  const std::string name(spec_text(current_spec.name));
  box_.show_info(tk::format_message(MSG_EXECUTING_SPEC, name.c_str()));
  unscramble_secret_fields(current_spec);
  fill_transfer_request(current_spec, request);

  SpecFileResult read = read_batch_spec_criteria(file, current_spec, criteria);
  if (read.message == LOG_READING_CRITERIA) {
    log_error_file(read.message, read.error, file_name);
    return false;
  }
  if (!read.ok()) {
    log_file(read.message, file_name);  // 198, 199
    return false;
  }
  // The screens show the criteria of the specification that ran.
  if (!criteria.empty()) {
    try {
      current_criteria = criteria;
    } catch (const std::bad_alloc&) {
      log(LOG_NO_MEMORY_CRITERIA);
      return false;
    }
  }
  tk::hide_working();
  file.close();
  log_file(LOG_RUNNING, file_name);
  return true;
}

void BatchRun::force_sign_off() {
  log(LOG_FORCING);
  box_.show_progress(MSG_TERMINATING, ONE_BLANK);
  if (ResultCode rc = host_.end_app(); rc != RC_OK) log_code(LOG_TERMINATE_FAILED, rc);
  box_.show_progress(MSG_LOGGING_OFF, ONE_BLANK);
  const ResultCode rc = host_.log_off(current_logon);
  logged_on = 0;
  if (rc != RC_OK) log_code(LOG_LOG_OFF_FAILED, rc);
}

bool BatchRun::sign_on(TransferRequest& request) {
  log(LOG_LOGGING_ON);
  box_.show_progress(MSG_LOGGING_ON, ONE_BLANK);
  if (ResultCode rc = host_.log_on(request.logon); rc != RC_OK) {
    log_code(LOG_LOG_ON_FAILED, rc);
    return false;
  }
  box_.show_progress(MSG_STARTING, ONE_BLANK);
  if (ResultCode rc = host_.start_app(request.logon); rc != RC_OK) {
    log_code(LOG_START_FAILED, rc);
    host_.end_app();
    host_.log_off(request.logon);
    return false;
  }
  logged_on = 1;
  current_logon = request.logon;
  return true;
}

void BatchRun::transfer(const std::string& file_name, TransferRequest& request,
                        std::span<const SelectionCriterion> criteria) {
  std::uint32_t record_count = 0;
  const std::uint32_t started = dos::clock().seconds();
  const ResultCode rc = host_.transfer(request, criteria, record_count);
  const std::uint32_t elapsed = dos::clock().seconds() - started;
  box_.close();

  if (rc == RC_OK) {
    tk::show_info_box(tk::format_message(MSG_SUCCEEDED_BOX, file_name.c_str()), SUCCESS_BOX_SECONDS);
    log_file(LOG_SUCCEEDED, file_name);
  } else {
    tk::show_info_box(tk::format_message(MSG_FAILED_BOX, code_number(rc), file_name.c_str()), FAILURE_BOX_SECONDS);
    log_.write(tk::format_message(LOG_FAILED, code_number(rc), file_name.c_str()));
  }
  log_.write(tk::format_message(LOG_COUNT_AND_TIME, static_cast<long>(record_count), static_cast<long>(elapsed / 60),
                                static_cast<long>(elapsed % 60)));
}

void BatchRun::sign_off_if_signed_on_by_run(std::uint16_t initial_state) {
  if (initial_state == 1 && logged_on == 0) log(LOG_LOGGED_OFF_WARNING);
  if (initial_state != 0 || logged_on != 1) return;
  box_.show_info(tk::format_message(MSG_TERMINATING, ONE_BLANK));
  const ResultCode ended = host_.end_app();
  box_.close();
  if (ended != RC_OK) log_code(LOG_TERMINATE_FAILED, ended);
  box_.show_info(tk::format_message(MSG_LOGGING_OFF, ONE_BLANK));
  const ResultCode signed_off = host_.log_off(current_logon);
  box_.close();
  reset_spec(current_spec);
  logged_on = 0;
  if (signed_off != RC_OK) log_code(LOG_LOG_OFF_FAILED, signed_off);
}

void report_file_error(int message, int error, const char* file_name) {
  tk::hide_working();
  tk::message_box(tk::format_message(message, error, file_name));
}

}  // namespace

int run_batch(const std::string& list_file, BatchHost& host) {
  tk::show_working();
  auto list = dos::File::open(list_file, dos::OpenMode::Read);
  if (!list.ok()) {
    report_file_error(MSG_OPENING_FILE, list.error().code, list_file.c_str());
    return -1;
  }
  RunLog log;
  if (const int error = log.create(); error != 0) {
    report_file_error(MSG_OPENING_FILE, error, RUN_LOG_DISPLAY_NAME);
    return -1;
  }
  log.write(run_log_header(dos::clock().local_time()));
  const std::uint16_t initial_state = logged_on;

  {
    BatchRun run(host, log);
    FileLineSource lines(list.value());
    run.run_list(lines);
    list.value().close();
    log.write(tk::message_text(LOG_DONE));
    run.sign_off_if_signed_on_by_run(initial_state);
    run.close_box();
  }
  tk::hide_working();
  log.write(tk::message_text(LOG_STRIKE_ANY_KEY));
  // The log is the run's only record: losing part of it is reported.
  if (const int error = log.close(); error != 0) {
    tk::message_box(tk::format_message(MSG_WRITING_FILE, error, RUN_LOG_DISPLAY_NAME));
    return -1;
  }
  return 0;
}

}  // namespace fvx
