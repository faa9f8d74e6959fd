// What a receive sends: the host records of a view or the records of a
// library member, cut into the data blocks that answer REQ_NEXT_BLOCK.
// Records are read from the database as the blocks are asked for, one
// block at a time, through statements prepared once per transfer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hostsim/criteria.h"
#include "hostsim/host_database.h"
#include "hostsim/host_errors.h"
#include "hostsim/host_interface.h"

namespace hostsim {

// Block capacities: a packed block of 1666 bytes fills the data area
// (8 for every 7), an unpacked one may take 1910.
inline constexpr std::size_t PACKED_BLOCK_CAPACITY = 1666;
inline constexpr std::size_t UNPACKED_BLOCK_CAPACITY = 1910;
// System/36 members travel in blocks of six 256-byte sectors.
inline constexpr std::size_t S36_BLOCK_SIZE = 1536;

// One fixed-length host record after another.
class RecordProducer {
 public:
  virtual ~RecordProducer() = default;
  // Replaces `record` with the next record; end set when there is none.
  virtual std::optional<HostError> next(std::vector<std::uint8_t>& record, bool& end) = 0;
};

// The records of a data member through a view: view_fields index the
// file's fields.
std::unique_ptr<RecordProducer> make_data_records(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                                  std::vector<int> view_fields);
// The records of a print file member, for the view's fields of the file.
std::unique_ptr<RecordProducer> make_print_records(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                                   std::vector<int> view_fields, SystemType system);
// The records of a System/38 or AS/400 library member (kind as asked by the PC).
std::unique_ptr<RecordProducer> make_member_records(HostDatabase& db, const MemberDef& member, char kind,
                                                    int record_length);

class BlockSource {
 public:
  virtual ~BlockSource() = default;
  // The next block's bytes (unpacked); end set, and the block empty, when
  // everything has been sent.
  virtual std::optional<HostError> next_block(std::vector<std::uint8_t>& block, bool& end) = 0;
};

// Whole records, as many as fit the capacity, those the selection accepts.
std::unique_ptr<BlockSource> make_record_blocks(std::unique_ptr<RecordProducer> records, std::size_t record_length,
                                                std::size_t capacity, Selection selection);
// A System/36 member's lines, compressed into sectors.
std::unique_ptr<BlockSource> make_s36_member_blocks(HostDatabase& db, const MemberDef& member, int record_length);

}  // namespace hostsim
