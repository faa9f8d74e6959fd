// The transfer requests of the host application: the two-step open of a
// view for a receive or a send, the data blocks in both directions, the end
// of data and the end of the exchange.
//
//   open reply (packed)  0 view kind ('L' for library members, else the
//                        view type), 1 zero, 2 field count, 3 bit 7 blocks
//                        unpacked, bits 0-1 bits 8-9 of (record length - 1),
//                        4 bits 0-7 of it, 5-6 zero, 7- descriptors (2 bytes each);
//                        views marked descriptor_prefix: 7-8 0x00 0x10, 9- descriptors
//   open parameters      views: criteria (see criteria.h); library members:
//                        member name (8 on System/36, 10 otherwise) and
//                        kind 'S'/'P' in EBCDIC, and for a send the record
//                        length (one byte) and 'Y'/'N' for replace
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hostsim/download_blocks.h"
#include "hostsim/host_database.h"
#include "hostsim/host_errors.h"
#include "hostsim/host_interface.h"
#include "hostsim/upload_blocks.h"
#include "hostsim/wire.h"

namespace hostsim {

class TransferRequests {
 public:
  TransferRequests(SystemType system, HostDatabase& db) : system_(system), db_(db) {}

  // Whether the request is this part's: 0x84 and 0x88 are opens (and 0x84
  // upload blocks) while a view is open or in a transfer, otherwise the
  // catalogue's get-view and delete-view.
  bool claims(std::uint8_t code, bool in_transfer) const;
  // Answers the request; an error is returned for the caller to reply with.
  std::optional<HostError> handle(const Request& request, Screen& screen);
  // A request of this exchange failed outside this part (a fault test):
  // an upload in progress stores nothing more.
  void fail(std::uint8_t code, HostError error);
  // The end of the exchange: whatever is open is closed.
  void close();

  bool open() const { return stage_ != Stage::Closed; }

 private:
  enum class Stage { Closed, Named, Receiving, Sending, Sent };
  enum class Contents { Records, Print, SourceMember, S36Member };

  std::optional<HostError> open_view(const Request& request, Screen& screen, bool send);
  std::optional<HostError> open_parameters(const Request& request, Screen& screen);
  std::optional<HostError> open_library_member(std::span<const std::uint8_t> parameters);
  std::optional<HostError> open_records(std::span<const std::uint8_t> parameters);
  std::optional<HostError> next_block(Screen& screen);
  std::optional<HostError> upload_block(const Request& request, Screen& screen);
  std::optional<HostError> end_of_data(const Request& request, Screen& screen);

  SystemType system_;
  HostDatabase& db_;
  Stage stage_ = Stage::Closed;
  bool send_ = false;
  std::uint8_t open_code_ = 0;

  // What the first step of the open found.
  ViewDef view_;
  FileDef file_;
  Contents contents_ = Contents::Records;
  std::vector<FieldDef> fields_;  // in view order
  std::vector<int> field_indexes_;
  int record_length_ = 0;

  std::unique_ptr<BlockSource> source_;
  std::unique_ptr<BlockSink> sink_;
  std::vector<std::uint8_t> block_;
  bool source_done_ = false;
  std::optional<HostError> upload_error_;
};

}  // namespace hostsim
