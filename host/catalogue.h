// The catalogue services: over the screen protocol they ask the host
// application for lists of views, libraries, files and members, for view
// definitions and file field lists, whether a view, library or file exists,
// and they save and delete views and ask for a library's file list to be
// rebuilt. Request data are ASCII texts sent as EBCDIC, names blank-padded
// (views 6, others 10 characters); replies are EBCDIC texts read as ASCII.
//
// Each service returns 0 or a result code: 2002 / 3002 for conversions,
// 2500 when a buffer cannot be had, 2501 for a view definition holding a
// record of an unknown kind or not ending, and the codes of the protocol
// (host error replies as 4000-4103).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/view_record.h"
#include "session/result_codes.h"

namespace fvx {

// Reply buffers: each list service replaces the caller's buffer with the
// reply's names, cut to whole entries.
using HostList = std::vector<char>;

inline constexpr std::size_t VIEW_LIST_ENTRY = 7;  // name (6) and type letter E, R or L

// Group modes of the file list.
inline constexpr int FILE_LIST_FIRST = 1;
inline constexpr int FILE_LIST_NEXT = 2;
inline constexpr int FILE_LIST_PREVIOUS = 3;
// The file list's more-indicator.
inline constexpr int MORE_NONE = 0;
inline constexpr int MORE_NEXT = 1;
inline constexpr int MORE_PREVIOUS = 2;
inline constexpr int MORE_BOTH = 3;

ResultCode host_view_list(HostList& buffer);
// Fills description, library, file, member and the fields of a record
// whose name and type are set.
ResultCode host_get_view(ViewRecord& record);
ResultCode host_library_list(HostList& buffer);
ResultCode host_file_list(const std::string& start_name, int group_mode, const ViewRecord& record,
                          HostList& buffer, int& more);
ResultCode host_member_list(const ViewRecord& record, HostList& buffer);
// Attaches the field list of the record's file (type, file, library and
// member set); the same file asked again is answered from field_stream_cache.
ResultCode host_file_fields(ViewRecord& record);
// Library views in one request; Read and Enter views as a definition built
// from field_stream_cache with the record's fields, in blocks.
ResultCode host_save_view(ViewRecord& record);
ResultCode host_save_library_view(const ViewRecord& record);
// Always 0: exists is 1 when the host replied without error.
ResultCode host_view_exists(const std::string& view_name, int& exists);
ResultCode host_library_exists(const ViewRecord& record);
ResultCode host_file_exists(const ViewRecord& record);
ResultCode host_delete_view(const ViewRecord& record);
ResultCode host_update_file_list(const std::string& library);

// The field stream last received by host_file_fields (kinds "1", "2", a
// third record, then one kind "3" record per field), reused for the same
// file, library and member and the template of every save.
const std::vector<char>& field_stream_cache();
// The view definition host_get_view received last.
const std::vector<char>& view_definition_buffer();
// Releases the view definition buffer and field_stream_cache (program end).
void release_catalogue_buffers();

}  // namespace fvx
