// The fake host link: every operation noted, every answer as told.
#include "testing/fake_host_link.h"

#include "records/transfer_spec.h"

namespace fvx::test {

namespace {

// Plays the host for tests by writing each request into `calls` and returning results the test set
// beforehand. Sign-on, sign-off, start, end and transfer use a result field or queue of their own,
// while the view, library, file and member requests go through catalogue(), which notes the call
// and picks the result. Output arguments of those requests are filled only when that result is
// RC_OK. File list groups and transfer outcomes are queues used up from the front, so the order of
// calls decides which answer a caller gets.
std::string name_of(const char (&field)[8]) { return std::string(fixed_text(field)); }

}  // namespace

ResultCode FakeHostLink::log_on(LogonParams& params) {
  calls.push_back("log_on " + std::string(fixed_text(params.user_id)));
  // Session 0 asks for the first available one. With the default of 3 it comes back as 3; a
  // session the caller named is kept, and a failed sign-on changes nothing.
  if (log_on_result == RC_OK && params.session.get() == 0) params.session.set(session_signed_on);
  return log_on_result;
}

ResultCode FakeHostLink::log_off(const LogonParams& params) {
  calls.push_back("log_off");
  // Noted even when log_off_result is a failure, so the list holds attempts, not successes.
  log_off_sessions.push_back(params.session.get());
  return log_off_result;
}

ResultCode FakeHostLink::start_app(LogonParams&) {
  calls.push_back("start");
  return start_result;
}

ResultCode FakeHostLink::end_app() {
  calls.push_back("end");
  return end_result;
}

ResultCode FakeHostLink::catalogue(const std::string& call) {
  calls.push_back(call);
  // The key is the text before the first space: "file_list A 1" looks up "file_list". Without a
  // space find() gives npos and substr() takes the whole call.
  const auto own = catalogue_results.find(call.substr(0, call.find(' ')));
  return own != catalogue_results.end() ? own->second : catalogue_result;
}

ResultCode FakeHostLink::view_list(HostList& buffer) {
  const ResultCode rc = catalogue("view_list");
  if (rc == RC_OK) buffer = views;
  return rc;
}

ResultCode FakeHostLink::get_view(ViewRecord& record) {
  // The name has to be read before success replaces the whole record.
  const ResultCode rc = catalogue("get_view " + name_of(record.head.view_name));
  if (rc == RC_OK) record = view;
  return rc;
}

ResultCode FakeHostLink::library_list(HostList& buffer) {
  const ResultCode rc = catalogue("library_list");
  if (rc == RC_OK) buffer = libraries;
  return rc;
}

ResultCode FakeHostLink::file_list(const std::string& start_name, int group_mode, const ViewRecord&,
                                   HostList& buffer, int& more) {
  const ResultCode rc = catalogue("file_list " + start_name + " " + std::to_string(group_mode));
  if (rc != RC_OK) return rc;
  // A failed call has returned by now, so it uses up no group. Once the queue is empty, `files` is
  // answered on every further call.
  if (file_groups.empty()) {
    buffer = files;
    more = files_more;
  } else {
    buffer = file_groups.front().names;
    more = file_groups.front().more;
    file_groups.pop_front();
  }
  return rc;
}

ResultCode FakeHostLink::member_list(const ViewRecord&, HostList& buffer) {
  const ResultCode rc = catalogue("member_list");
  if (rc == RC_OK) buffer = members;
  return rc;
}

ResultCode FakeHostLink::file_fields(ViewRecord& record) {
  const ResultCode rc = catalogue("file_fields");
  if (rc == RC_OK) record.set_file_field_list(file_field_list);
  return rc;
}

ResultCode FakeHostLink::save_view(ViewRecord& record) {
  // Copied before the result is known, so a save that is made to fail leaves its record here too.
  saved_view = record;
  return catalogue("save_view " + name_of(record.head.view_name));
}

ResultCode FakeHostLink::view_exists(const std::string& view_name, int& exists) {
  const ResultCode rc = catalogue("view_exists " + view_name);
  if (rc == RC_OK) exists = view_exists_answer;
  return rc;
}

ResultCode FakeHostLink::library_exists(const ViewRecord& record) {
  return catalogue("library_exists " + std::string(fixed_text(record.head.library)));
}

ResultCode FakeHostLink::file_exists(const ViewRecord&) { return catalogue("file_exists"); }

ResultCode FakeHostLink::delete_view(const ViewRecord& record) {
  return catalogue("delete_view " + name_of(record.head.view_name));
}

ResultCode FakeHostLink::update_file_list(const std::string& library) {
  return catalogue("update_file_list " + library);
}

ResultCode FakeHostLink::run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                                      std::uint32_t& record_count) {
  calls.push_back("transfer " + std::string(fixed_text(request.pc_file_name)));
  criteria_seen.push_back(criteria.size());
  FakeTransfer outcome;
  if (!transfers.empty()) {
    outcome = transfers.front();
    transfers.pop_front();
  }
  // Count and elapsed time are handed over for a failing outcome as well, so a run can fail after
  // 500 records and 90 seconds.
  record_count = outcome.records;
  if (elapse) elapse(outcome.seconds);
  return outcome.result;
}

}  // namespace fvx::test
