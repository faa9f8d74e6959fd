// The transfer engine's one entry: runs one transfer request over the
// current session, with the host application already started on it.
#pragma once

#include <cstdint>
#include <span>

#include "records/transfer_request.h"
#include "session/result_codes.h"
#include "views/criterion.h"

namespace fvx {

// On System/38 and AS/400 the transfer is framed by begin_host_transfer and
// the end request REQ_END_HOST_APP; on System/36 by neither. A direction
// other than send or receive does nothing and succeeds. `record_count`
// gets the records written to the PC file or sent to the host, also after
// a failure (it is left alone when nothing ran). The result is the
// transfer's, else the end request's; a failed begin is returned at once.
// `criteria` holds the selection criteria that go with the request (its
// criteria_count tells how many of them are sent). A view transfer in
// format 6 or 7 that converted records leaves leading_zeros and
// trailing_zeros of current_spec at 1, the options those formats convert
// with.
ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                        std::uint32_t& record_count);

// REQ_END_HOST_APP and the wait for the keyboard; the reply is not read.
ResultCode send_end_host_app();

}  // namespace fvx
