#include "host/host_link.h"

#include "host/host_app.h"
#include "host/signon.h"

namespace fvx {

namespace {

ResultCode (*registered_run_transfer)(TransferRequest&, std::uint32_t&) = nullptr;
HostLink services_table;
const HostLink* table_in_force = nullptr;

}  // namespace

HostLink host_services() {
  return HostLink{
      host_log_on,     host_log_off,          host_start_app,    host_end_app,
      host_view_list,  host_get_view,         host_library_list, host_file_list,
      host_member_list, host_file_fields,     host_save_view,    host_view_exists,
      host_library_exists, host_file_exists,  host_delete_view,  host_update_file_list,
      registered_run_transfer,
  };
}

const HostLink& host_link() {
  if (table_in_force != nullptr) return *table_in_force;
  services_table = host_services();
  return services_table;
}

void set_host_link(const HostLink* table) { table_in_force = table; }

void set_run_transfer(ResultCode (*run_transfer)(TransferRequest& request, std::uint32_t& records)) {
  registered_run_transfer = run_transfer;
}

}  // namespace fvx
