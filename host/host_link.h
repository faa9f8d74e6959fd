// The host link: the entries through which the screens reach the host
// services. Each entry takes the arguments of its service and forwards them
// unchanged. The table in force can be replaced, so that screens are
// tested against a fake host without an emulator.
#pragma once

#include <string>

#include "host/catalogue.h"
#include "records/logon_params.h"
#include "session/result_codes.h"

namespace fvx {

struct HostEntries {
  ResultCode (*log_on)(LogonParams& params);
  ResultCode (*log_off)(const LogonParams& params);
  ResultCode (*start_app)(LogonParams& params);
  ResultCode (*end_app)();
  ResultCode (*view_list)(HostList& buffer);
  ResultCode (*get_view)(ViewRecord& record);
  ResultCode (*library_list)(HostList& buffer);
  ResultCode (*file_list)(const std::string& start_name, int group_mode, const ViewRecord& record,
                          HostList& buffer, int& more);
  ResultCode (*member_list)(const ViewRecord& record, HostList& buffer);
  ResultCode (*file_fields)(ViewRecord& record);
  ResultCode (*save_view)(ViewRecord& record);
  ResultCode (*view_exists)(const std::string& view_name, int& exists);
  ResultCode (*library_exists)(const ViewRecord& record);
  ResultCode (*file_exists)(const ViewRecord& record);
  ResultCode (*delete_view)(const ViewRecord& record);
  ResultCode (*update_file_list)(const std::string& library);
};

// The host services themselves.
const HostEntries& host_services();
// The table in force; set_host_entries(nullptr) puts the services back.
const HostEntries& host_entries();
void set_host_entries(const HostEntries* table);

}  // namespace fvx
