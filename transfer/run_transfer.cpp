// One transfer: the begin and end requests around the download or upload.
#include "transfer/run_transfer.h"

#include "formats/format.h"
#include "host/protocol.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "transfer/block_exchange.h"
#include "transfer/download.h"
#include "transfer/open_view.h"
#include "transfer/transfer_context.h"
#include "transfer/upload.h"

namespace fvx {

namespace {

// The text column formats convert every record with leading and trailing
// zeros, and the specification in memory is left saying so.
void note_column_options(const TransferRequest& request, std::uint32_t record_count) {
  const int format = request.file_format.get();
  const bool library = request.view[7] == 'L';
  // With no records converted the specification keeps the settings it had.
  if ((format != FORMAT_ASCII_FIXED && format != FORMAT_DBASE_SDF) || library || record_count == 0) return;
  current_spec.leading_zeros.set(1);
  current_spec.trailing_zeros.set(1);
}

}  // namespace

ResultCode send_end_host_app() {
  // Returns before anything is sent when the session takes no requests.
  if (!session_takes_requests()) return RC_NO_ANSWER;
  ResultCode rc = send_request_header(REQ_END_HOST_APP, 0, false);
  if (rc != RC_OK) return rc;
  return press_enter_and_wait(HOST_ANSWER_TIMEOUT);
}

ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                        std::uint32_t& record_count) {
  const bool framed = request.logon.system_type.get() != SYSTEM_36;
  if (framed) {
    ResultCode rc = begin_host_transfer(request);
    if (rc != RC_OK) {
      // This return skips the end request, which is sent only after a begin that succeeded.
      await_cancelled_request(rc);
      return rc;
    }
  }
  ResultCode result = RC_OK;
  switch (request.direction.get()) {
    case DIRECTION_RECEIVE:
      result = download_file(request, criteria, record_count);
      // Runs whatever the result is, so a transfer that failed after converting some records still
      // leaves its mark in the specification.
      note_column_options(request, record_count);
      break;
    case DIRECTION_SEND:
      result = upload_file(request, criteria, record_count);
      note_column_options(request, record_count);
      break;
    // result stays RC_OK here, and on a framed system the end request still follows the begin.
    default: break;
  }
  if (framed) {
    ResultCode end = send_end_host_app();
    // The end request goes out after a failed transfer too, but its own code counts only when the
    // transfer succeeded; otherwise it would hide the first error.
    if (result == RC_OK) result = end;
  }
  return result;
}

}  // namespace fvx
