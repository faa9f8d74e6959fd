// The fake host link of the batch runner's and the screens' tests: it
// notes every operation asked of it, in order, and answers as the test
// told it, without an emulator or a host.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/host_link.h"

namespace fvx::test {

// What one transfer run answers: its result, the records it moved and the
// seconds it took.
struct FakeTransfer {
  ResultCode result = RC_OK;
  std::uint32_t records = 0;
  std::uint32_t seconds = 0;
};

class FakeHostLink final : public HostLink {
 public:
  // The operations in order: "log_on USER", "log_off", "start", "end",
  // "transfer PCFILE", and the catalogue's by their names ("view_list",
  // "get_view NAME", "file_list START MODE", "library_exists LIBRARY", ...).
  std::vector<std::string> calls;

  ResultCode log_on_result = RC_OK;
  ResultCode log_off_result = RC_OK;
  ResultCode start_result = RC_OK;
  ResultCode end_result = RC_OK;
  ResultCode catalogue_result = RC_OK;
  // A catalogue operation's own result, by the first word of its call
  // ("library_exists"), in place of catalogue_result.
  std::map<std::string, ResultCode> catalogue_results;
  // The session a first-available sign-on ends up on.
  std::uint16_t session_signed_on = 3;
  // The sessions the sign-offs were asked for.
  std::vector<std::uint16_t> log_off_sessions;

  // The transfer runs' answers in turn; once they are used up a run
  // succeeds at once without records.
  std::deque<FakeTransfer> transfers;
  // The criteria count each transfer run was given.
  std::vector<std::size_t> criteria_seen;
  // Called with a run's seconds, for tests whose clock is to move by them.
  std::function<void(std::uint32_t seconds)> elapse;

  // What the catalogue operations hand back when they succeed.
  HostList views;
  HostList libraries;
  HostList files;
  int files_more = MORE_NONE;
  // File list groups answered in turn before `files` (each with its
  // more-indicator).
  struct FileGroup {
    HostList names;
    int more = MORE_NONE;
  };
  std::deque<FileGroup> file_groups;
  HostList members;
  ViewRecord view;
  int view_exists_answer = 0;
  // The file field list file_fields attaches to the record.
  std::vector<char> file_field_list;
  // The record as save_view was given it last.
  ViewRecord saved_view;

  ResultCode log_on(LogonParams& params) override;
  ResultCode log_off(const LogonParams& params) override;
  ResultCode start_app(LogonParams& params) override;
  ResultCode end_app() override;
  ResultCode view_list(HostList& buffer) override;
  ResultCode get_view(ViewRecord& record) override;
  ResultCode library_list(HostList& buffer) override;
  ResultCode file_list(const std::string& start_name, int group_mode, const ViewRecord& record, HostList& buffer,
                       int& more) override;
  ResultCode member_list(const ViewRecord& record, HostList& buffer) override;
  ResultCode file_fields(ViewRecord& record) override;
  ResultCode save_view(ViewRecord& record) override;
  ResultCode view_exists(const std::string& view_name, int& exists) override;
  ResultCode library_exists(const ViewRecord& record) override;
  ResultCode file_exists(const ViewRecord& record) override;
  ResultCode delete_view(const ViewRecord& record) override;
  ResultCode update_file_list(const std::string& library) override;
  ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                          std::uint32_t& record_count) override;

 private:
  ResultCode catalogue(const std::string& call);
};

}  // namespace fvx::test
