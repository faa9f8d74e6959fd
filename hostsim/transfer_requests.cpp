// Opening views and library members, and moving their data blocks.
#include "hostsim/transfer_requests.h"

#include <array>

#include "hostsim/criteria.h"
#include "hostsim/ebcdic.h"
#include "hostsim/library_members.h"
#include "hostsim/print_records.h"

namespace hostsim {
namespace {

// Answers the requests that move a view's records or a library member's lines between host and PC.
// An exchange goes through stages: open_view() finds the view and replies with the record layout,
// open_parameters() takes the criteria or the member name and creates a source or a sink, and then
// blocks flow until the source is used up or the PC sends the end of data. handle() checks each
// request against the stage. What the first step found about view, file and fields steers the
// later steps, so their order is fixed until close().
constexpr int MAX_VIEW_FIELDS = 125;
constexpr int MAX_RECORD_LENGTH = 1024;   // the open reply has 10 bits for it
constexpr int DEFAULT_MEMBER_LENGTH = 120;
constexpr std::array<std::uint8_t, 2> DESCRIPTOR_PREFIX = {0x00, 0x10};

// The unpacked bytes of a packed request whose groups take `screen_bytes`;
// empty when they do not fit the data area or are not packed soundly.
std::optional<std::vector<std::uint8_t>> packed_data(const Request& request, std::size_t screen_bytes) {
  if (screen_bytes > request.area.size()) return std::nullopt;
  Unpacked unpacked = unpack_7in8(request.area.first(screen_bytes));
  if (!unpacked.sound(screen_bytes / 8)) return std::nullopt;
  return std::move(unpacked.data);
}

std::size_t round_up(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

bool TransferRequests::claims(std::uint8_t code, bool in_transfer) const {
  switch (code) {
    case REQ_NEXT_BLOCK:
    case REQ_END_OF_DATA: return true;
    case REQ_OPEN_SEND:
    case REQ_OPEN_RECEIVE: return stage_ != Stage::Closed || in_transfer;
    default: return false;
  }
}

std::optional<HostError> TransferRequests::handle(const Request& request, Screen& screen) {
  // The later steps dereference request.length without a test and rely on this check.
  if (!request.length) return ERR_MALFORMED_REQUEST;
  switch (stage_) {
    case Stage::Closed:
      if (request.code == REQ_OPEN_SEND || request.code == REQ_OPEN_RECEIVE) {
        return open_view(request, screen, request.code == REQ_OPEN_SEND);
      }
      return ERR_OUT_OF_ORDER;
    case Stage::Named:
      // Both steps of an open carry the same code, so a receive cannot be completed as a send.
      if (request.code == open_code_) return open_parameters(request, screen);
      return ERR_OUT_OF_ORDER;
    case Stage::Receiving:
      if (request.code == REQ_NEXT_BLOCK) return next_block(screen);
      return ERR_OUT_OF_ORDER;
    case Stage::Sending:
      // The kept error is repeated for later blocks and for the end of data, so a PC that ignores
      // the block replies still sees it at the end. The sink is not called again.
      if (upload_error_ && (request.code == REQ_OPEN_SEND || request.code == REQ_END_OF_DATA)) return upload_error_;
      if (request.code == REQ_OPEN_SEND) return upload_block(request, screen);
      if (request.code == REQ_END_OF_DATA) return end_of_data(request, screen);
      return ERR_OUT_OF_ORDER;
    case Stage::Sent: return ERR_OUT_OF_ORDER;
  }
  return ERR_OUT_OF_ORDER;
}

// Only an upload keeps the error, because handle() repeats it from then on; in the other stages
// this call changes nothing.
void TransferRequests::fail(std::uint8_t code, HostError error) {
  if (stage_ == Stage::Sending && (code == REQ_OPEN_SEND || code == REQ_END_OF_DATA)) upload_error_ = error;
}

// Dropping the sink ends an upload even when no end of data came. The view, file and record length
// keep their old values, which mean nothing while the stage is Closed.
void TransferRequests::close() {
  stage_ = Stage::Closed;
  source_.reset();
  sink_.reset();
  source_done_ = false;
  upload_error_.reset();
  fields_.clear();
  field_indexes_.clear();
}

std::optional<HostError> TransferRequests::open_view(const Request& request, Screen& screen, bool send) {
  auto name_bytes = unpacked_data(request, 6);
  if (!name_bytes) return ERR_MALFORMED_REQUEST;
  auto found = db_.find_view(host_name(*name_bytes));
  if (!found.ok()) return ERR_DATABASE;
  if (!found.value()) return ERR_VIEW_NOT_FOUND;
  ViewDef view = std::move(*found.value());
  if (send && view.type == VIEW_READ) return ERR_VIEW_NOT_USABLE;

  auto library = db_.library_exists(view.library);
  if (!library.ok()) return ERR_DATABASE;
  if (!library.value()) return ERR_LIBRARY_NOT_FOUND;

  // Clears fields_ and field_indexes_, which the code below fills. From here on a failure leaves
  // the stage Closed.
  close();
  std::vector<std::uint8_t> reply = {0, 0, 0, 0, 0, 0, 0};
  bool unpacked_blocks = false;
  if (view.type == VIEW_LIBRARY) {
    int length = 0;
    if (system_ == SystemType::System36) {
      contents_ = Contents::S36Member;
      auto longest = db_.library_record_length(view.library);
      if (!longest.ok()) return ERR_DATABASE;
      // The view's own length wins, then the longest record in the library, then the default. For
      // a source file below, the file's length comes before the view's.
      length = view.record_length > 0 ? view.record_length : longest.value() > 0 ? longest.value() : DEFAULT_MEMBER_LENGTH;
    } else {
      contents_ = Contents::SourceMember;
      auto file = db_.find_file(view.library, view.file);
      if (!file.ok()) return ERR_DATABASE;
      if (!file.value()) return ERR_FILE_NOT_FOUND;
      if (file.value()->kind != FILE_SOURCE) return ERR_VIEW_NOT_USABLE;
      file_ = std::move(*file.value());
      length = file_.record_length > 0 ? file_.record_length : view.record_length;
    }
    // At most 256, so that length - 1 fits the low byte of the length in the reply.
    if (length < 1 || length > 256) return ERR_VIEW_NOT_USABLE;
    record_length_ = length;
    FieldDef line;
    line.name = "MEMBER";
    line.length = length;
    fields_ = {line};
    reply[0] = to_ebcdic('L');
  } else {
    auto file = db_.find_file(view.library, view.file);
    if (!file.ok()) return ERR_DATABASE;
    if (!file.value()) return ERR_FILE_NOT_FOUND;
    file_ = std::move(*file.value());
    // A print file can only be received; a send through such a view ends in the error below.
    if (file_.kind == FILE_PRINT && !send) {
      contents_ = Contents::Print;
    } else if (file_.kind == FILE_DATA) {
      contents_ = Contents::Records;
    } else {
      return ERR_VIEW_NOT_USABLE;
    }
    record_length_ = 0;
    for (const auto& name : view.fields) {
      int index = -1;
      for (std::size_t i = 0; i < file_.fields.size(); ++i) {
        if (file_.fields[i].name == name && file_.fields[i].available) index = static_cast<int>(i);
      }
      if (index < 0) {
        close();
        return ERR_FIELD_NOT_FOUND;
      }
      const FieldDef& field = file_.fields[static_cast<std::size_t>(index)];
      if (!valid_field(field)) {
        close();
        return ERR_DATABASE;
      }
      fields_.push_back(field);
      field_indexes_.push_back(index);
      record_length_ += field.length;
    }
    // An empty field list is refused too, as record_length_ - 1 would be negative below.
    if (fields_.empty() || fields_.size() > MAX_VIEW_FIELDS || record_length_ > MAX_RECORD_LENGTH) {
      close();
      return ERR_VIEW_NOT_USABLE;
    }
    unpacked_blocks = view.unpacked;
    reply[0] = to_ebcdic(view.type);
  }
  // A record of 300 bytes gives 299, or 0x12B: the 1 goes into bits 0-1 of reply[3] and 0x2B into
  // reply[4].
  auto length_code = static_cast<unsigned>(record_length_ - 1);
  reply[2] = static_cast<std::uint8_t>(fields_.size());
  reply[3] = static_cast<std::uint8_t>((unpacked_blocks ? 0x80 : 0) | ((length_code >> 8) & 0x03));
  reply[4] = static_cast<std::uint8_t>(length_code & 0xFF);
  if (view.descriptor_prefix) reply.insert(reply.end(), DESCRIPTOR_PREFIX.begin(), DESCRIPTOR_PREFIX.end());
  for (const auto& field : fields_) {
    auto descriptor = field.descriptor();
    reply.insert(reply.end(), descriptor.begin(), descriptor.end());
  }
  // The stage advances only now, so a failed open can be tried again from the first step. The view
  // is moved last because the reply is built from it.
  view_ = std::move(view);
  stage_ = Stage::Named;
  send_ = send;
  open_code_ = request.code;
  write_packed_reply(screen, request.code, reply);
  return std::nullopt;
}

std::optional<HostError> TransferRequests::open_parameters(const Request& request, Screen& screen) {
  const LengthField& length = *request.length;
  std::optional<std::vector<std::uint8_t>> parameters;
  if (length.packed) {
    // Here the length counts packed screen bytes, unlike in upload_block(), where it counts data
    // bytes. A length of 10 takes 16 screen bytes and yields 14 data bytes, so the parameters may
    // end in padding.
    parameters = packed_data(request, round_up(static_cast<std::size_t>(length.value), 8));
  } else if (auto data = unpacked_data(request, static_cast<std::size_t>(length.value))) {
    parameters.emplace(data->begin(), data->end());
  }
  std::optional<HostError> error = ERR_MALFORMED_REQUEST;
  if (parameters) error = view_.type == VIEW_LIBRARY ? open_library_member(*parameters) : open_records(*parameters);
  if (error) {
    close();
    return error;
  }
  stage_ = send_ ? Stage::Sending : Stage::Receiving;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> TransferRequests::open_library_member(std::span<const std::uint8_t> parameters) {
  std::size_t name_length = system_ == SystemType::System36 ? 8 : 10;
  // Name and kind, and for a send also record length and replace: 8 + 1 + 2 = 11 bytes on
  // System/36, 13 elsewhere. Longer input is accepted because unpacking yields whole groups of 7.
  std::size_t needed = name_length + 1 + (send_ ? 2 : 0);
  if (parameters.size() < needed) return ERR_MALFORMED_REQUEST;
  std::string name = host_name(parameters.first(name_length));
  char kind = to_ascii(parameters[name_length]);
  if (name.empty() || (kind != MEMBER_SOURCE && kind != MEMBER_PROGRAM)) return ERR_MALFORMED_REQUEST;
  std::string file = contents_ == Contents::S36Member ? std::string() : file_.name;

  auto found = db_.find_member(view_.library, file, name);
  if (!found.ok()) return ERR_DATABASE;
  if (!send_) {
    if (!found.value()) return ERR_MEMBER_NOT_FOUND;
    const MemberDef& member = *found.value();
    if (contents_ == Contents::S36Member) {
      source_ = make_s36_member_blocks(db_, member, record_length_);
    } else {
      source_ = make_record_blocks(make_member_records(db_, member, kind, record_length_),
                                   static_cast<std::size_t>(record_length_), PACKED_BLOCK_CAPACITY, Selection());
    }
    return std::nullopt;
  }

  // One byte cannot hold 256, so zero stands for it.
  int record_length = parameters[name_length + 1] == 0 ? 256 : parameters[name_length + 1];
  char replace = to_ascii(parameters[name_length + 2]);
  if (replace != 'Y' && replace != 'N') return ERR_MALFORMED_REQUEST;
  if (contents_ == Contents::SourceMember && kind == MEMBER_SOURCE && record_length <= SOURCE_PREFIX_LENGTH) {
    return ERR_MALFORMED_REQUEST;
  }
  MemberDef member;
  if (found.value()) {
    member = *found.value();
    if (replace == 'Y') {
      auto cleared = db_.clear_member(member, kind);
      if (!cleared.ok()) return ERR_DATABASE;
    }
  } else {
    auto created = db_.create_member(view_.library, file, name, kind,
                                     contents_ == Contents::S36Member ? record_length : 0);
    if (!created.ok()) return ERR_DATABASE;
    member = created.value();
  }
  if (contents_ == Contents::S36Member) {
    sink_ = make_s36_member_sink(db_, member, record_length);
  } else {
    sink_ = make_member_line_sink(db_, member, kind, record_length);
  }
  record_length_ = record_length;
  return std::nullopt;
}

std::optional<HostError> TransferRequests::open_records(std::span<const std::uint8_t> parameters) {
  // Decoded for a send as well, so malformed criteria refuse it, though only a receive selects by
  // them.
  auto criteria = decode_criteria(parameters, fields_);
  if (!criteria) return ERR_BAD_CRITERIA;

  // A view without a member name uses the first member of its file; if a send finds none, one is
  // created under the file's name.
  DbResult<std::optional<MemberDef>> found = view_.member.empty()
                                                 ? db_.first_member(view_.library, view_.file)
                                                 : db_.find_member(view_.library, view_.file, view_.member);
  if (!found.ok()) return ERR_DATABASE;
  if (!send_) {
    if (!found.value()) return ERR_MEMBER_NOT_FOUND;
    const MemberDef& member = *found.value();
    std::unique_ptr<RecordProducer> records =
        contents_ == Contents::Print ? make_print_records(db_, member, file_, field_indexes_, system_)
                                     : make_data_records(db_, member, file_, field_indexes_);
    // The block capacity follows view_.unpacked, which next_block() also tests to choose the form
    // of the reply; the two must agree.
    source_ = make_record_blocks(std::move(records), static_cast<std::size_t>(record_length_),
                                 view_.unpacked ? UNPACKED_BLOCK_CAPACITY : PACKED_BLOCK_CAPACITY,
                                 Selection(std::move(*criteria), fields_));
    return std::nullopt;
  }
  MemberDef member;
  if (found.value()) {
    member = *found.value();
  } else {
    auto created =
        db_.create_member(view_.library, view_.file, view_.member.empty() ? view_.file : view_.member, MEMBER_DATA, 0);
    if (!created.ok()) return ERR_DATABASE;
    member = created.value();
  }
  sink_ = make_record_sink(db_, member, file_, field_indexes_);
  return std::nullopt;
}

std::optional<HostError> TransferRequests::next_block(Screen& screen) {
  // Once the source has reported its end it is not asked again, and each further request gets the
  // same end reply.
  bool end = source_done_;
  if (!end) {
    if (auto error = source_->next_block(block_, end)) return error;
    source_done_ = end;
  }
  if (end) {
    write_reply(screen, REPLY_NO_MORE_RECORDS);
  } else if (view_.unpacked && view_.type != VIEW_LIBRARY) {
    write_unpacked_reply(screen, REPLY_BLOCK, block_);
  } else {
    write_packed_reply(screen, REPLY_BLOCK, block_);
  }
  return std::nullopt;
}

std::optional<HostError> TransferRequests::upload_block(const Request& request, Screen& screen) {
  const LengthField& length = *request.length;
  auto n = static_cast<std::size_t>(length.value);
  std::optional<HostError> error;
  if (length.packed) {
    std::size_t screen_bytes = packed_size(n);
    if (screen_bytes > request.area.size()) {
      error = ERR_MALFORMED_REQUEST;
    } else {
      Unpacked unpacked = unpack_7in8(request.area.first(screen_bytes));
      // Counts the data bytes before the first bad group: with group 2 bad, bytes 0 to 13 are
      // sound. A System/36 sink is given this count along with the block, while other contents
      // need the whole length to be sound.
      std::size_t sound_bytes = unpacked.first_bad_group * 7;
      std::span<const std::uint8_t> data(unpacked.data.data(), n);
      if (contents_ != Contents::S36Member && sound_bytes < n) {
        error = ERR_MALFORMED_REQUEST;
      } else {
        error = sink_->take(data, sound_bytes);
      }
    }
  } else {
    auto data = unpacked_data(request, n);
    error = data ? sink_->take(*data, n) : std::optional(ERR_MALFORMED_REQUEST);
  }
  if (error) {
    upload_error_ = error;
    return error;
  }
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> TransferRequests::end_of_data(const Request& request, Screen& screen) {
  std::optional<std::uint16_t> count;
  if (contents_ == Contents::S36Member) {
    const LengthField& length = *request.length;
    if (!length.packed || length.value < 8) return ERR_MALFORMED_REQUEST;
    auto data = packed_data(request, round_up(static_cast<std::size_t>(length.value), 8));
    if (!data || data->size() < 2) return ERR_MALFORMED_REQUEST;
    // High byte first: 0x00 0x96 is 150 records.
    count = static_cast<std::uint16_t>((*data)[0] << 8 | (*data)[1]);
  }
  auto error = sink_->finish(count);
  // Set before the result is looked at, so finish() is called once per upload even when it fails.
  stage_ = Stage::Sent;
  if (error) return error;
  write_reply(screen, request.code);
  return std::nullopt;
}

}  // namespace hostsim
