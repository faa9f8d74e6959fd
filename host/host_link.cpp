// The host link's table of entries: the services, or a replaced table.
#include "host/host_link.h"

#include "host/host_app.h"
#include "host/signon.h"

namespace fvx {

namespace {

constexpr HostEntries SERVICES = {
    host_log_on,         host_log_off,      host_start_app,   host_end_app,          host_view_list,
    host_get_view,       host_library_list, host_file_list,   host_member_list,      host_file_fields,
    host_save_view,      host_view_exists,  host_library_exists, host_file_exists,   host_delete_view,
    host_update_file_list,
};

const HostEntries* table_in_force = nullptr;

}  // namespace

const HostEntries& host_services() { return SERVICES; }

const HostEntries& host_entries() { return table_in_force != nullptr ? *table_in_force : SERVICES; }

void set_host_entries(const HostEntries* table) { table_in_force = table; }

}  // namespace fvx
