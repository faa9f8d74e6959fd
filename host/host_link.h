// The host link: the one set of host operations that the batch runner and
// the screens call, so that their tests can put one fake in its place.
// HostServices forwards to this layer's services; the transfer run belongs
// to the engine above it, so the program's link adds it there.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/catalogue.h"
#include "records/logon_params.h"
#include "records/selection_criterion.h"
#include "records/transfer_request.h"
#include "session/result_codes.h"

namespace fvx {

class HostLink {
 public:
  virtual ~HostLink() = default;

  // Signs on params (a first-available sign-on leaves its session there).
  virtual ResultCode log_on(LogonParams& params) = 0;
  virtual ResultCode log_off(const LogonParams& params) = 0;
  virtual ResultCode start_app(LogonParams& params) = 0;
  virtual ResultCode end_app() = 0;

  // The catalogue services, as host/catalogue.h describes them.
  virtual ResultCode view_list(HostList& buffer) = 0;
  virtual ResultCode get_view(ViewRecord& record) = 0;
  virtual ResultCode library_list(HostList& buffer) = 0;
  virtual ResultCode file_list(const std::string& start_name, int group_mode, const ViewRecord& record,
                               HostList& buffer, int& more) = 0;
  virtual ResultCode member_list(const ViewRecord& record, HostList& buffer) = 0;
  virtual ResultCode file_fields(ViewRecord& record) = 0;
  virtual ResultCode save_view(ViewRecord& record) = 0;
  virtual ResultCode view_exists(const std::string& view_name, int& exists) = 0;
  virtual ResultCode library_exists(const ViewRecord& record) = 0;
  virtual ResultCode file_exists(const ViewRecord& record) = 0;
  virtual ResultCode delete_view(const ViewRecord& record) = 0;
  virtual ResultCode update_file_list(const std::string& library) = 0;

  // One transfer of the request with its criteria; record_count says how
  // many records moved, also when it failed.
  virtual ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                                  std::uint32_t& record_count) = 0;
};

// Every operation but the transfer run, by this layer's services.
class HostServices : public HostLink {
 public:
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
};

}  // namespace fvx
