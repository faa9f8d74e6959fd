// What a send stores: the data blocks of an upload decoded record by record
// into a member. A bad record ends the upload with the records before it
// stored and nothing of it; the records of a block are committed at the
// latest when the upload ends, whichever way it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "hostsim/host_database.h"
#include "hostsim/host_errors.h"

namespace hostsim {

class BlockSink {
 public:
  virtual ~BlockSink() = default;
  // One block's unpacked bytes; sound_bytes of them came from sound 7-in-8
  // groups (all of them for unpacked blocks).
  virtual std::optional<HostError> take(std::span<const std::uint8_t> block, std::size_t sound_bytes) = 0;
  // The end of the data; System/36 members give the record count the PC sent.
  virtual std::optional<HostError> finish(std::optional<std::uint16_t> record_count) = 0;
  virtual std::int64_t records_stored() const = 0;
};

// Records of a view (view_fields index the file's fields); the file's other
// fields get blanks or zero.
std::unique_ptr<BlockSink> make_record_sink(HostDatabase& db, const MemberDef& member, const FileDef& file,
                                            std::vector<int> view_fields);
// Records of a System/38 or AS/400 library member.
std::unique_ptr<BlockSink> make_member_line_sink(HostDatabase& db, const MemberDef& member, char kind,
                                                 int record_length);
// Compressed records of a System/36 library member.
std::unique_ptr<BlockSink> make_s36_member_sink(HostDatabase& db, const MemberDef& member, int record_length);

}  // namespace hostsim
