// The engine's working state for one transfer: the host record layout from
// the open reply and the counters of the running download or upload. The
// download and upload each keep one on their own stack; what the format
// routines need of it goes to them in their own FormatContext.
#pragma once

#include <array>
#include <cstdint>

#include "host/signon_config.h"  // SYSTEM_36, SYSTEM_38, AS_400
#include "records/field_descriptor.h"

namespace fvx {

// `view_kind` of a library member transfer (records are member lines).
inline constexpr char VIEW_KIND_LIBRARY = 'L';

struct TransferContext {
  std::uint16_t system_type = 0;  // SYSTEM_36, SYSTEM_38 or AS_400
  std::array<FieldDescriptor, MAX_HOST_FIELDS> fields{};
  std::uint8_t field_count = 0;
  bool unpacked_blocks = false;  // data blocks travel without 7-in-8 packing
  // Record length minus 1 (10 bits): a record takes host_record_length + 1
  // bytes of a data block.
  std::uint16_t host_record_length = 0;
  char view_kind = 0;
  std::uint8_t library_record_length = 0;
  char member_kind = 0;  // 'S' source member, 'P' any other
  std::uint32_t record_count = 0;
  std::uint32_t pending_bytes = 0;  // upload: block assembled, not yet sent
  // System/36 member download: where a record stands across sectors.
  std::uint16_t s36_record_remaining = 0;
  std::uint16_t s36_pending_control = 0;
  // Blanks of the current record not yet written: they are written when
  // characters follow and dropped when the record ends.
  std::uint16_t s36_pending_blanks = 0;
  // DIF tuples or worksheet rows already in a file being appended to (the
  // download keeps its own in the FormatContext of the format routines).
  std::uint32_t rows_before = 0;

  bool is_library() const { return view_kind == VIEW_KIND_LIBRARY; }
  bool is_s36_library() const { return is_library() && system_type == SYSTEM_36; }
  std::uint32_t record_stride() const { return std::uint32_t{host_record_length} + 1; }
};

}  // namespace fvx
