// The batch runner: list lines to loaded specifications, sign-on and host
// application as needed, one transfer each, and the run log of it all.
#include "specs/batch_runner.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "dos/clock.h"
#include "dos/termination.h"
#include "lists/list_reader.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "specs/progress_box.h"
#include "specs/request_fill.h"
#include "specs/run_log.h"
#include "specs/spec_file.h"
#include "toolkit/boxes.h"
#include "transfer/progress.h"

namespace fvx {

std::uint16_t logged_on = 0;
LogonParams current_logon{};

namespace {

constexpr int SUCCESS_BOX_SECONDS = 1;
constexpr int FAILURE_BOX_SECONDS = 5;
constexpr const char* ONE_BLANK = " ";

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
  BatchRun(HostLink& host, RunLog& log) : host_(host), log_(log), progress_(box_) {}

  void run_list(LineSource& list);
  void sign_off_if_signed_on_by_run(std::uint16_t initial_state);
  void close_box() { box_.close(); }
  int failed() const { return failed_; }

 private:
  void run_spec(const std::string& file_name, const std::string& found_file);
  bool load_spec(const std::string& file_name, const std::string& found_file, TransferRequest& request,
                 std::vector<SelectionCriterion>& criteria);
  void force_sign_off();
  bool sign_on(TransferRequest& request);
  void transfer(const std::string& file_name, TransferRequest& request,
                std::span<const SelectionCriterion> criteria);

  void log(Msg message) { log_.write(message_text(message)); }
  void log_code(MsgFor<int> message, ResultCode code) { log_.write(format_message(message, result_code_number(code))); }
  void log_file(MsgFor<std::string> message, const std::string& file_name) {
    log_.write(format_message(message, file_name));
  }
  void log_error_file(MsgFor<int, std::string> message, int error, const std::string& file_name) {
    log_.write(format_message(message, error, file_name));
  }
  void log_failure(const SpecFileResult& result, const std::string& file_name) {
    log_.write(spec_file_failure_text(result, file_name));
  }

  HostLink& host_;
  RunLog& log_;
  int failed_ = 0;  // specifications that did not complete
  ProgressBox box_;
  ProgressInstalled progress_;
};

void BatchRun::run_list(LineSource& list) {
  ListLine line;
  // The log and the boxes name the file as the list does; the file opened
  // is the one of that name whatever its case, as on DOS. After a
  // termination signal the specification in hand ends as after an Escape,
  // and no other one starts.
  while (dos::termination_signal() == 0 && read_list_line(list, line) > 0) {
    run_spec(spec_file_name(line), existing_spec_file_name(line));
  }
}

void BatchRun::run_spec(const std::string& file_name, const std::string& found_file) {
  TransferRequest request{};
  std::vector<SelectionCriterion> criteria;
  if (!load_spec(file_name, found_file, request, criteria)) {
    ++failed_;
    return;
  }
  if (logged_on == 1 && fixed_text(current_spec.force_log_on) == "Yes") force_sign_off();
  if (logged_on == 0 && !sign_on(request)) {
    ++failed_;
    return;
  }
  transfer(file_name, request, criteria);
}

// Reads the file found into current_spec and builds the request with its
// criteria; false after the log line (naming file_name) that says why not.
bool BatchRun::load_spec(const std::string& file_name, const std::string& found_file,
                         TransferRequest& request, std::vector<SelectionCriterion>& criteria) {
  // List lines name files of the current directory only.
  if (!is_plain_spec_name(file_name)) {
    log_error_file(Msg::RUN_LOG_ERROR_OPENING_SPEC, SPEC_NAME_INVALID_ERROR, file_name);
    return false;
  }
  auto opened = dos::File::open(found_file, dos::OpenMode::Read);
  if (!opened.ok()) {
    log_error_file(Msg::RUN_LOG_ERROR_OPENING_SPEC, opened.error().code, file_name);
    return false;
  }
  dos::File& file = opened.value();
  // A short header leaves the specification in memory as it was.
  TransferSpec header{};
  if (SpecFileResult read = read_batch_spec_header(file, header); !read.ok()) {
    log_failure(read, file_name);
    return false;
  }
  current_spec = header;
  const std::string name(fixed_text(current_spec.name));
  box_.show_info(format_message(Msg::EXECUTING_TRANSFER_SPECIFICATION, name.c_str()));
  unscramble_secret_fields(current_spec);
  fill_transfer_request(current_spec, request);

  SpecFileResult read = read_batch_spec_criteria(file, current_spec, criteria);
  if (!read.ok()) {
    log_failure(read, file_name);
    return false;
  }
  // The screens show the criteria of the specification that ran.
  if (!criteria.empty()) {
    try {
      current_criteria = criteria;
    } catch (const std::bad_alloc&) {
      log(Msg::RUN_LOG_CRITERIA_MEMORY_ERROR);
      return false;
    }
  }
  tk::hide_working();
  file.close();
  log_file(Msg::RUN_LOG_RUNNING_SPEC, file_name);
  return true;
}

void BatchRun::force_sign_off() {
  log(Msg::RUN_LOG_FORCING_LOG_ON);
  box_.show_progress(Msg::TERMINATING_HOST_FERROVEX, ONE_BLANK);
  if (ResultCode rc = host_.end_app(); rc != RC_OK) log_code(Msg::RUN_LOG_ERROR_TERMINATING_HOST, rc);
  box_.show_progress(Msg::LOGGING_OFF_HOST, ONE_BLANK);
  const ResultCode rc = host_.log_off(current_logon);
  logged_on = 0;
  if (rc != RC_OK) log_code(Msg::RUN_LOG_ERROR_LOGGING_OFF, rc);
}

bool BatchRun::sign_on(TransferRequest& request) {
  log(Msg::RUN_LOG_LOGGING_ONTO_HOST);
  box_.show_progress(Msg::LOGGING_ONTO_HOST, ONE_BLANK);
  if (ResultCode rc = host_.log_on(request.logon); rc != RC_OK) {
    log_code(Msg::RUN_LOG_ERROR_LOGGING_ON, rc);
    return false;
  }
  box_.show_progress(Msg::STARTING_HOST_FERROVEX, ONE_BLANK);
  if (ResultCode rc = host_.start_app(request.logon); rc != RC_OK) {
    log_code(Msg::RUN_LOG_ERROR_STARTING_HOST, rc);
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
  const ResultCode rc = host_.run_transfer(request, criteria, record_count);
  const std::uint32_t elapsed = dos::clock().seconds() - started;
  box_.close();

  if (rc == RC_OK) {
    tk::show_info_box(format_message(Msg::SPECIFICATION_COMPLETED, file_name.c_str()), SUCCESS_BOX_SECONDS);
    log_file(Msg::RUN_LOG_SPEC_COMPLETED, file_name);
  } else {
    ++failed_;
    tk::show_info_box(format_message(Msg::ERROR_DURING_SPECIFICATION, result_code_number(rc), file_name.c_str()), FAILURE_BOX_SECONDS);
    log_.write(format_message(Msg::RUN_LOG_ERROR_DURING_TRANSFER, result_code_number(rc), file_name.c_str()));
  }
  log_.write(format_message(Msg::RUN_LOG_RECORDS_AND_TIME, record_count, elapsed / 60, elapsed % 60));
}

void BatchRun::sign_off_if_signed_on_by_run(std::uint16_t initial_state) {
  if (initial_state == 1 && logged_on == 0) log(Msg::RUN_LOG_LOGGED_OFF_WARNING);
  if (initial_state != 0 || logged_on != 1) return;
  box_.show_info(format_message(Msg::TERMINATING_HOST_FERROVEX, ONE_BLANK));
  const ResultCode ended = host_.end_app();
  box_.close();
  if (ended != RC_OK) log_code(Msg::RUN_LOG_ERROR_TERMINATING_HOST, ended);
  box_.show_info(format_message(Msg::LOGGING_OFF_HOST, ONE_BLANK));
  const ResultCode signed_off = host_.log_off(current_logon);
  box_.close();
  reset_spec(current_spec);
  logged_on = 0;
  if (signed_off != RC_OK) log_code(Msg::RUN_LOG_ERROR_LOGGING_OFF, signed_off);
}

void report_file_error(MsgFor<int, const char*> message, int error, const char* file_name) {
  tk::hide_working();
  tk::message_box(format_message(message, error, file_name));
}

}  // namespace

int run_batch(const std::string& list_file) { return run_batch(list_file, host_link()); }

int run_batch(const std::string& list_file, HostLink& host) {
  BatchSummary summary;
  return run_batch(list_file, host, summary);
}

int run_batch(const std::string& list_file, HostLink& host, BatchSummary& summary) {
  summary = BatchSummary{};
  tk::show_working();
  auto list = dos::File::open(list_file, dos::OpenMode::Read);
  if (!list.ok()) {
    report_file_error(Msg::ERROR_OPENING_FILE, list.error().code, list_file.c_str());
    return -1;
  }
  RunLog log;
  if (const int error = log.create(); error != 0) {
    report_file_error(Msg::ERROR_OPENING_FILE, error, RUN_LOG_DISPLAY_NAME);
    return -1;
  }
  log.write(run_log_header(dos::clock().local_time()));
  const std::uint16_t initial_state = logged_on;

  {
    BatchRun run(host, log);
    FileLineSource lines(list.value());
    run.run_list(lines);
    list.value().close();
    // A signal's Escape that no wait took would cut the end of the host
    // application short: the run is over, what follows closes the session.
    dos::take_termination_escape();
    log.write(message_text(Msg::RUN_LOG_DONE_WITH_TRANSFERS));
    run.sign_off_if_signed_on_by_run(initial_state);
    run.close_box();
    summary.failed = run.failed();
  }
  tk::hide_working();
  log.write(message_text(Msg::RUN_LOG_STRIKE_ANY_KEY));
  // The log is the run's only record: losing part of it is reported.
  if (const int error = log.close(); error != 0) {
    tk::message_box(format_message(Msg::ERROR_WRITING_FILE, error, RUN_LOG_DISPLAY_NAME));
    return -1;
  }
  return 0;
}

}  // namespace fvx
