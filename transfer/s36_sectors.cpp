// System/36 member sector decompression.
//
// A sector is a stream of control bytes, each followed by its data:
//
//   0x80 | k, then k bytes   k literal EBCDIC characters of the record
//   1..127                   that many blanks
//   0                        end of the sector's data
//
// Records have a fixed length L; a record ends when its position reaches L.
// Lines carry no trailing blanks: a blank run is written only once
// characters follow it in the record, so that blanks up to the end are
// dropped even when they come as several runs (a record of more than 127
// characters can end in more blanks than one run holds). Records and
// literal runs run on across sector ends: a run cut at the end leaves the
// rest of its length in s36_pending_control, and a control byte that is the
// sector's last byte is kept there whole; either way s36_record_remaining
// holds the record bytes still missing and s36_pending_blanks the blanks
// not yet written.
#include "transfer/s36_sectors.h"

#include <algorithm>
#include <cstring>

#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::uint8_t LITERAL_FLAG = 0x80;
constexpr std::uint8_t RUN_MASK = 0x7F;

}  // namespace

ResultCode decompress_s36_sector(TransferContext& ctx, std::span<const std::uint8_t> sector_bytes,
                                 std::span<std::uint8_t> text, std::size_t& consumed, std::size_t& produced) {
  consumed = 0;
  produced = 0;
  const unsigned record_length = ctx.library_record_length;
  if (record_length == 0) return RC_BAD_RECORD;
  if (sector_bytes.size() < S36_SECTOR_SIZE || text.size() < S36_SECTOR_MAX_OUTPUT) return RC_BAD_RECORD;
  const std::uint8_t* sector = sector_bytes.data();
  std::uint8_t* out = text.data();

  unsigned position = 0;
  if (ctx.s36_record_remaining != 0 && ctx.s36_record_remaining <= record_length) {
    position = record_length - ctx.s36_record_remaining;
  }
  std::size_t in = 0;
  std::size_t o = 0;
  unsigned blanks = position != 0 ? ctx.s36_pending_blanks : 0;
  unsigned control = ctx.s36_pending_control != 0 ? ctx.s36_pending_control : sector[in++];
  ctx.s36_record_remaining = 0;
  ctx.s36_pending_control = 0;
  ctx.s36_pending_blanks = 0;
  auto carry_over = [&] {
    ctx.s36_record_remaining = static_cast<std::uint16_t>(record_length - position);
    ctx.s36_pending_blanks = static_cast<std::uint16_t>(blanks);
  };

  while (control != 0) {
    const unsigned run = control & RUN_MASK;
    if (control & LITERAL_FLAG) {
      if (position + run > record_length) return RC_BAD_RECORD;
      const std::size_t left = S36_SECTOR_SIZE - in;
      const std::size_t take = std::min<std::size_t>(run, left);
      if (take > 0) {
        std::memset(out + o, ' ', blanks);
        o += blanks;
        blanks = 0;
        std::memcpy(out + o, sector + in, take);
        if (to_ascii(out + o, take) != take) return RC_TO_ASCII;
      }
      in += take;
      o += take;
      position += static_cast<unsigned>(take);
      if (run >= left) {
        ctx.s36_pending_control =
            run > take ? static_cast<std::uint16_t>(((run - take) & 0xFF) | LITERAL_FLAG) : 0;
        carry_over();
      }
    } else {
      blanks += run;
      position += run;
    }
    if (position >= record_length) {
      out[o++] = '\r';
      out[o++] = '\n';
      ++ctx.record_count;
      position = 0;
      blanks = 0;
      ctx.s36_pending_blanks = 0;
    }
    if (in >= S36_SECTOR_SIZE) break;
    control = sector[in++];
    if (control != 0 && in == S36_SECTOR_SIZE) {
      // The sector's last byte: its run belongs to the next sector.
      ctx.s36_pending_control = static_cast<std::uint16_t>(control);
      carry_over();
      break;
    }
  }
  if (control == 0) {
    // The data ends inside a record: its blanks stand as they came.
    std::memset(out + o, ' ', blanks);
    o += blanks;
  }
  consumed = in;
  produced = o;
  return RC_OK;
}

}  // namespace fvx
