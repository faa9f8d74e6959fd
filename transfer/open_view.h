// The exchanges that start a transfer: on System/38 and AS/400 the begin
// and identification requests, then, in both directions, the two-step open
// of the view (its name, then the open parameters) that tells the engine
// the host record layout.
#pragma once

#include <cstdint>
#include <span>

#include "records/transfer_request.h"
#include "session/result_codes.h"
#include "transfer/transfer_context.h"
#include "views/criterion.h"

namespace fvx {

// REQ_BEGIN_TRANSFER, then REQ_IDENTIFY with the application user ID and
// password, each blank-padded or cut to 4 characters in the request.
ResultCode begin_host_transfer(TransferRequest& request);

// Step 1 sends the view name (REQ_OPEN_RECEIVE for a download, else
// REQ_OPEN_SEND) and fills ctx from the reply: view kind, field count and
// descriptors, record length, unpacked blocks; the counters start at 0.
// Step 2 sends the open parameters: for a library member its name, kind,
// and on a send the record length and the replace flag; for a view the
// criteria (the first request.criteria_count of `criteria`). 3002/2002 for
// short conversions, 3005/3007 for criteria without a wire form or too
// long, 3014 for a layout the engine cannot hold, else a protocol code.
// ctx.system_type is the caller's.
ResultCode open_view(TransferContext& ctx, TransferRequest& request, std::span<const SelectionCriterion> criteria);

// The open reply's data (unpacked) into ctx, its first byte converted to
// ASCII in place (2002 when that fails); 3014 when its descriptors do
// not fit (more than MAX_HOST_FIELDS, past the data, or fields longer than
// the record of a view).
ResultCode read_open_reply(TransferContext& ctx, std::span<std::uint8_t> data);

}  // namespace fvx
