// Download: the records of a host view, or the lines of a library member,
// block by block into a PC file in the request's format.
#pragma once

#include <cstdint>
#include <span>

#include "records/transfer_request.h"
#include "session/result_codes.h"
#include "views/criterion.h"

namespace fvx {

// Opens the view, opens the PC file (replaced, or extended: over a final
// 0x1A, or where the DIF or worksheet rows end), then requests each next
// block before it converts and writes the current one. Nothing is written
// to the file before the first block's answer is in hand: a download that
// fails before that leaves the file as it was (a file to be replaced is
// only cut then), or no file when there was none. The format's trailer is written after any failure inside
// the loop too, with the rows that reached the file. `record_count` gets
// the records converted (a failed record and its block's records included).
ResultCode download_file(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                         std::uint32_t& record_count);

}  // namespace fvx
