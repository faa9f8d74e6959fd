// The host link's operations by the host services of this layer.
#include "host/host_link.h"

#include "host/host_app.h"
#include "host/signon.h"

namespace fvx {

ResultCode HostServices::log_on(LogonParams& params) { return host_log_on(params); }
ResultCode HostServices::log_off(const LogonParams& params) { return host_log_off(params); }
ResultCode HostServices::start_app(LogonParams& params) { return host_start_app(params); }
ResultCode HostServices::end_app() { return host_end_app(); }
ResultCode HostServices::view_list(HostList& buffer) { return host_view_list(buffer); }
ResultCode HostServices::get_view(ViewRecord& record) { return host_get_view(record); }
ResultCode HostServices::library_list(HostList& buffer) { return host_library_list(buffer); }
ResultCode HostServices::file_list(const std::string& start_name, int group_mode, const ViewRecord& record,
                                   HostList& buffer, int& more) {
  return host_file_list(start_name, group_mode, record, buffer, more);
}
ResultCode HostServices::member_list(const ViewRecord& record, HostList& buffer) {
  return host_member_list(record, buffer);
}
ResultCode HostServices::file_fields(ViewRecord& record) { return host_file_fields(record); }
ResultCode HostServices::save_view(ViewRecord& record) { return host_save_view(record); }
ResultCode HostServices::view_exists(const std::string& view_name, int& exists) {
  return host_view_exists(view_name, exists);
}
ResultCode HostServices::library_exists(const ViewRecord& record) { return host_library_exists(record); }
ResultCode HostServices::file_exists(const ViewRecord& record) { return host_file_exists(record); }
ResultCode HostServices::delete_view(const ViewRecord& record) { return host_delete_view(record); }
ResultCode HostServices::update_file_list(const std::string& library) { return host_update_file_list(library); }

}  // namespace fvx
