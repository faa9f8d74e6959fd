// The pure steps of a view save: the definition built from the field
// stream of the view's file, and its cut into blocks for the screen.
//
//   record 1 (86)  the stream's first record, view name at 56, type at 62
//   record 2 (90)  the stream's second, the description at 49 if one is set
//   record 3 (94)  the stream's third, unchanged
//   then, for view field i = 1..n, the stream's record of the field whose
//   place among the available fields is the field's number, with sequence
//   number 10 * (i + 3) and view position i at 78; last END_RECORD.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "host/view_record.h"
#include "session/result_codes.h"

namespace fvx {

// The first block goes behind the view name (position 15), so it holds 6
// bytes less than the later blocks.
inline constexpr std::size_t SAVE_BLOCK_SIZE = 1910;
inline constexpr std::size_t SAVE_FIRST_BLOCK_SIZE = SAVE_BLOCK_SIZE - 6;
inline constexpr std::size_t SAVE_FIRST_BLOCK_POSITION = 15;

// RC_BAD_VIEW_RECORD when the stream lacks its three leading records
// (86, 90 and 94 bytes) or a field number names no available field.
ResultCode build_save_definition(std::span<const char> stream, const ViewRecord& record,
                                 std::vector<char>& definition);

// Whole records per block, each block at most its size; END_RECORD joins
// the block before it while that holds less than its size - 94, else it is
// a block of its own. RC_BAD_VIEW_RECORD for a record of an unknown kind or
// a definition that does not end with END_RECORD.
ResultCode cut_save_blocks(std::span<const char> definition, std::vector<std::span<const char>>& blocks);

}  // namespace fvx
