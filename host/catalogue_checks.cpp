// The existence tests and the file list update request.
#include "host/catalogue.h"
#include "host/catalogue_fetch.h"

namespace fvx {

// Turns each question or order into one request of blank-padded names whose whole answer is the
// result code. host_view_exists folds that code into a flag, so a failed screen write or a host
// that stays silent also reads as "does not exist"; the others pass the code on.
ResultCode host_view_exists(const std::string& view_name, int& exists) {
  exists = send_check_request(REQ_VIEW_EXISTS, padded_name(view_name, VIEW_NAME_WIDTH)) == RC_OK ? 1 : 0;
  return RC_OK;
}

ResultCode host_library_exists(const ViewRecord& record) {
  return send_check_request(REQ_LIBRARY_EXISTS, padded_name(fixed_text(record.head.library), HOST_NAME_WIDTH));
}

// File first, then library: "ORDHDR    SALES     ".
ResultCode host_file_exists(const ViewRecord& record) {
  return send_check_request(REQ_FILE_EXISTS, padded_name(fixed_text(record.head.file), HOST_NAME_WIDTH) +
                                                 padded_name(fixed_text(record.head.library), HOST_NAME_WIDTH));
}

ResultCode host_update_file_list(const std::string& library) {
  return send_check_request(REQ_UPDATE_FILE_LIST, padded_name(library, HOST_NAME_WIDTH));
}

}  // namespace fvx
