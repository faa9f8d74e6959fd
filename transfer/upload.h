// Upload: a PC file, read in chunks cut on record boundaries, into records
// of a host view or lines of a library member, sent block by block.
#pragma once

#include <cstdint>
#include <span>

#include "records/transfer_request.h"
#include "session/result_codes.h"
#include "views/criterion.h"

namespace fvx {

// Opens the view, reads the PC file (after the DIF header or the worksheet's
// beginning record), converts record by record into blocks sent without
// waiting, then sends the last block and the end-of-data request. The
// exchange is closed with REQ_END_TRANSFER on every path after the open.
// `record_count` gets the records sent.
ResultCode upload_file(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                       std::uint32_t& record_count);

}  // namespace fvx
