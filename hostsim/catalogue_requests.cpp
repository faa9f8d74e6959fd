// Answers to the catalogue requests.
#include "hostsim/catalogue_requests.h"

#include <algorithm>
#include <variant>

#include "hostsim/ebcdic.h"

namespace hostsim {
namespace {

// Answers a request by finding its code in a table and calling the handler there, which takes the
// names from the data, asks the database and then either writes a reply to the screen or returns
// an error and writes nothing. Definitions too long for one reply are cut into parts: the first
// goes out at once, the rest wait in a queue for the continuation requests. Saves run the other
// way: blocks are gathered until the end record, and only then checked against the file and
// stored. The last file group, the two part queues and the open save live on between requests, so
// continuations depend on what came before.
constexpr std::size_t VIEW_NAME = 6;
constexpr std::size_t NAME = 10;
constexpr std::size_t MAX_SAVED_DEFINITION = 64 * 1024;

// subspan does not check its bounds, so a caller must first know that the data reaches offset +
// width. The handlers get this from the length they pass to unpacked_data.
std::string name_at(std::span<const std::uint8_t> data, std::size_t offset, std::size_t width) {
  return host_name(data.subspan(offset, width));
}

// Names blank-padded to `width`, as many as fit the data area.
std::vector<std::uint8_t> name_list(const std::vector<std::string>& names, std::size_t width) {
  std::vector<std::uint8_t> data;
  for (const auto& name : names) {
    // Names that no longer fit are left out without an error, and a name is never cut: the test is
    // made for the whole width before anything is appended.
    if (data.size() + width > static_cast<std::size_t>(DATA_AREA_SIZE)) break;
    append_ebcdic_field(name, width, data);
  }
  return data;
}

// The error a request naming the library is answered with, if any.
std::optional<HostError> library_error(HostDatabase& db, const std::string& library) {
  // The result has two layers: ok() tells whether the query ran, value() what it found. The first
  // must be tested before the second is read.
  auto exists = db.library_exists(library);
  if (!exists.ok()) return ERR_DATABASE;
  if (!exists.value()) return ERR_LIBRARY_NOT_FOUND;
  return std::nullopt;
}

// The file a request names, library first, or the error it is answered with.
std::variant<HostError, FileDef> library_file(HostDatabase& db, const std::string& library, const std::string& file) {
  // The library is checked before the file, so a request with both names wrong is answered with
  // ERR_LIBRARY_NOT_FOUND, not ERR_FILE_NOT_FOUND.
  if (auto error = library_error(db, library)) return *error;
  auto found = db.find_file(library, file);
  if (!found.ok()) return ERR_DATABASE;
  if (!found.value()) return ERR_FILE_NOT_FOUND;
  return std::move(*found.value());
}

}  // namespace

// Both searches stop at the entry with the null handler, not at a code of 0, so that entry must
// stay last and new requests go above it. handles() and handle() read this same table and so agree
// on what is known.
const CatalogueRequests::Entry CatalogueRequests::TABLE[] = {
    {REQ_VIEW_LIST, &CatalogueRequests::view_list},
    {REQ_LIBRARY_LIST, &CatalogueRequests::library_list},
    {REQ_MEMBER_LIST, &CatalogueRequests::member_list},
    {REQ_FILE_LIST_FIRST, &CatalogueRequests::file_list_first},
    {REQ_FILE_LIST_NEXT, &CatalogueRequests::file_list_next},
    {REQ_FILE_LIST_PREVIOUS, &CatalogueRequests::file_list_previous},
    {REQ_LIBRARY_EXISTS, &CatalogueRequests::library_exists},
    {REQ_FILE_EXISTS, &CatalogueRequests::file_exists},
    {REQ_VIEW_EXISTS, &CatalogueRequests::view_exists},
    {REQ_DELETE_VIEW, &CatalogueRequests::delete_view},
    {REQ_UPDATE_FILE_LIST, &CatalogueRequests::update_file_list},
    {REQ_GET_VIEW, &CatalogueRequests::get_view},
    {REQ_GET_VIEW_MORE, &CatalogueRequests::get_view_more},
    {REQ_FILE_FIELDS, &CatalogueRequests::file_fields},
    {REQ_FILE_FIELDS_MORE, &CatalogueRequests::file_fields_more},
    {REQ_SAVE_VIEW, &CatalogueRequests::save_view},
    {REQ_SAVE_VIEW_MORE, &CatalogueRequests::save_view_more},
    {REQ_SAVE_LIBRARY_VIEW, &CatalogueRequests::save_library_view},
    {0, nullptr},
};

bool CatalogueRequests::handles(std::uint8_t code) {
  for (const Entry* e = TABLE; e->handler; ++e) {
    if (e->code == code) return true;
  }
  return false;
}

std::optional<HostError> CatalogueRequests::handle(const Request& request, Screen& screen) {
  // This comes before the length check and the lookup, so even a malformed or unknown request ends
  // an open save; only the continuation request leaves it alone.
  if (request.code != REQ_SAVE_VIEW_MORE) interrupt_save();
  // save_view and save_view_more read request.length without testing it, so this check must stay
  // ahead of the call.
  if (!request.length) return ERR_MALFORMED_REQUEST;
  for (const Entry* e = TABLE; e->handler; ++e) {
    if (e->code == request.code) return (this->*(e->handler))(request, screen);
  }
  return ERR_UNKNOWN_REQUEST;
}

std::optional<HostError> CatalogueRequests::view_list(const Request& request, Screen& screen) {
  // The expected data length is 0. The test is for a missing result; an empty span is the good
  // case.
  if (!unpacked_data(request, 0)) return ERR_MALFORMED_REQUEST;
  auto views = db_.view_list();
  if (!views.ok()) return ERR_DATABASE;
  std::vector<std::uint8_t> data;
  for (const auto& [name, type] : views.value()) {
    // An entry takes 7 bytes, 6 of name and 1 of type, with nothing between entries. Nine views
    // make 63 bytes.
    if (data.size() + 7 > static_cast<std::size_t>(DATA_AREA_SIZE)) break;
    append_ebcdic_field(name, VIEW_NAME, data);
    data.push_back(to_ebcdic(type));
  }
  write_unpacked_reply(screen, request.code, data);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::library_list(const Request& request, Screen& screen) {
  if (!unpacked_data(request, 0)) return ERR_MALFORMED_REQUEST;
  auto names = db_.library_list();
  if (!names.ok()) return ERR_DATABASE;
  write_unpacked_reply(screen, request.code, name_list(names.value(), NAME));
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::member_list(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, 2 * NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  // The file comes first here and the library second; file_list_first reads its data the other way
  // round.
  std::string file = name_at(*data, 0, NAME);
  std::string library = name_at(*data, NAME, NAME);
  // Only the error is used, not the definition found. It gives a missing library and a missing
  // file their own answers before the members are asked for.
  auto found = library_file(db_, library, file);
  if (auto* error = std::get_if<HostError>(&found)) return *error;
  auto names = db_.member_names(library, file);
  if (!names.ok()) return ERR_DATABASE;
  write_unpacked_reply(screen, request.code, name_list(names.value(), NAME));
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::send_file_group(Screen& screen, const std::string& library,
                                                            const std::vector<std::string>& names,
                                                            std::size_t first) {
  // The list is read anew for each request and may have become shorter than the remembered index.
  // Clamping keeps both iterators inside it; at worst the group is empty.
  first = std::min(first, names.size());
  std::size_t end = std::min(first + FILE_LIST_GROUP, names.size());
  std::vector<std::string> group(names.begin() + static_cast<std::ptrdiff_t>(first),
                                 names.begin() + static_cast<std::ptrdiff_t>(end));
  // The reply code tells whether there is more on either side. With 29 names, first = 0 gives end
  // = 12 and only a next group, first = 12 gives end = 24 and both, first = 24 gives end = 29 and
  // only a previous one.
  bool previous = first > 0;
  bool next = end < names.size();
  std::uint8_t code = previous && next ? REPLY_FILES_BOTH
                      : next           ? REPLY_FILES_NEXT
                      : previous       ? REPLY_FILES_PREVIOUS
                                       : REPLY_FILES_NONE;
  // The next request continues at end, the previous one stops at first. Requests that fail return
  // before this line, so the group sent last stays valid after an error.
  file_group_ = FileGroup{library, first, end};
  write_unpacked_reply(screen, code, name_list(group, NAME));
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::file_list_first(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, 2 * NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  std::string library = name_at(*data, 0, NAME);
  std::string start = name_at(*data, NAME, NAME);
  if (auto error = library_error(db_, library)) return error;
  auto names = db_.file_list(library);
  if (!names.ok()) return ERR_DATABASE;
  const auto& list = names.value();
  // The binary search needs the list in ascending string order. The start name need not exist: the
  // group begins at the first name not below it. A start beyond the last name gives an index equal
  // to the size, thus an empty group.
  auto first = static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), start) - list.begin());
  return send_file_group(screen, library, list, first);
}

std::optional<HostError> CatalogueRequests::file_list_next(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  std::string library = name_at(*data, 0, NAME);
  // Paging goes on only in the library listed last. The test for a missing group comes first
  // because the second half reads through it.
  if (!file_group_ || file_group_->library != library) return ERR_OUT_OF_ORDER;
  auto names = db_.file_list(library);
  if (!names.ok()) return ERR_DATABASE;
  const auto& list = names.value();
  // The index is passed by value, so send_file_group can replace file_group_ while it works with
  // it.
  return send_file_group(screen, library, list, file_group_->end);
}

std::optional<HostError> CatalogueRequests::file_list_previous(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  std::string library = name_at(*data, 0, NAME);
  if (!file_group_ || file_group_->library != library) return ERR_OUT_OF_ORDER;
  auto names = db_.file_list(library);
  if (!names.ok()) return ERR_DATABASE;
  const auto& list = names.value();
  std::size_t end = std::min(file_group_->first, list.size());
  // The indexes are unsigned, so the subtraction is made only when it cannot go below 0. From
  // first = 24 the group starts at 12; from first = 5 it starts at 0 and is filled up to 12 names,
  // repeating some already sent.
  return send_file_group(screen, library, list, end >= FILE_LIST_GROUP ? end - FILE_LIST_GROUP : 0);
}

std::optional<HostError> CatalogueRequests::library_exists(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  if (auto error = library_error(db_, name_at(*data, 0, NAME))) return error;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::file_exists(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, 2 * NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  // The data holds the file first and the library at offset 10, while library_file takes the
  // library first, hence the crossed offsets.
  auto found = library_file(db_, name_at(*data, NAME, NAME), name_at(*data, 0, NAME));
  if (auto* error = std::get_if<HostError>(&found)) return *error;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::view_exists(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, VIEW_NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  auto found = db_.find_view(name_at(*data, 0, VIEW_NAME));
  if (!found.ok()) return ERR_DATABASE;
  if (!found.value()) return ERR_VIEW_NOT_FOUND;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::delete_view(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, VIEW_NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  auto deleted = db_.delete_view(name_at(*data, 0, VIEW_NAME));
  if (!deleted.ok()) return ERR_DATABASE;
  // A successful query that deleted nothing means there was no such view, so deleting the same
  // name twice gives ERR_VIEW_NOT_FOUND the second time.
  if (!deleted.value()) return ERR_VIEW_NOT_FOUND;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::update_file_list(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  auto updated = db_.update_file_list(name_at(*data, 0, NAME));
  if (!updated.ok()) return ERR_DATABASE;
  if (!updated.value()) return ERR_LIBRARY_NOT_FOUND;
  write_reply(screen, request.code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::send_first_part(std::deque<std::vector<std::uint8_t>>& parts,
                                                            const std::string& stream, std::uint8_t code,
                                                            Screen& screen) {
  // Parts left from an earlier definition must go first, or the continuation would send them ahead
  // of the new ones.
  parts.clear();
  for (auto& part : split_definition(stream, DATA_AREA_SIZE)) parts.push_back(std::move(part));
  return send_next_part(parts, code, screen);
}

std::optional<HostError> CatalogueRequests::send_next_part(std::deque<std::vector<std::uint8_t>>& parts,
                                                           std::uint8_t code, Screen& screen) {
  // The queue is empty when no first request filled it or when the last part has gone out; both
  // make a continuation out of order.
  if (parts.empty()) return ERR_OUT_OF_ORDER;
  write_unpacked_reply(screen, code, parts.front());
  // The part is removed only after the reply is written, since the reply reads it in place.
  parts.pop_front();
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::get_view(const Request& request, Screen& screen) {
  auto data = unpacked_data(request, VIEW_NAME);
  if (!data) return ERR_MALFORMED_REQUEST;
  // Cleared before the lookup, so that after a failed request get_view_more cannot go on with the
  // view asked for earlier.
  view_parts_.clear();
  auto found = db_.find_view(name_at(*data, 0, VIEW_NAME));
  if (!found.ok()) return ERR_DATABASE;
  if (!found.value()) return ERR_VIEW_NOT_FOUND;
  const ViewDef& view = *found.value();
  DefinitionHead head{view.name, view.type, view.file, view.library, view.member, view.description};
  std::vector<DefinitionField> fields;
  // A library view is answered without fields, and its file is not looked up, so its definition
  // can be fetched even when the file is gone.
  if (view.type != VIEW_LIBRARY) {
    auto file = db_.find_file(view.library, view.file);
    if (!file.ok()) return ERR_DATABASE;
    if (!file.value()) return ERR_FILE_NOT_FOUND;
    // The outer loop runs over the view's names to keep the view's order. A name the file no
    // longer has is passed over and leaves no gap in the numbers: A, B, C without B gives A = 1
    // and C = 2.
    for (const auto& name : view.fields) {
      for (const auto& field : file.value()->fields) {
        if (field.name == name) fields.push_back({field, static_cast<int>(fields.size()) + 1});
      }
    }
  }
  return send_first_part(view_parts_, build_definition(head, fields), request.code, screen);
}

std::optional<HostError> CatalogueRequests::get_view_more(const Request& request, Screen& screen) {
  if (!unpacked_data(request, 0)) return ERR_MALFORMED_REQUEST;
  return send_next_part(view_parts_, request.code, screen);
}

std::optional<HostError> CatalogueRequests::file_fields(const Request& request, Screen& screen) {
  // 6 letters (the PC's own tag), type letter, file, library, member, "00"
  auto data = unpacked_data(request, 39);
  if (!data) return ERR_MALFORMED_REQUEST;
  // Fields and views have separate queues, so a field request leaves a view's remaining parts in
  // place.
  field_parts_.clear();
  // The tag is not looked up anywhere. It goes back in the head, in the place where get_view puts
  // the view's name.
  std::string tag = ebcdic_to_ascii(data->first(VIEW_NAME));
  char type = to_ascii((*data)[6]);
  std::string file = name_at(*data, 7, NAME);
  std::string library = name_at(*data, 17, NAME);
  std::string member = name_at(*data, 27, NAME);
  auto found = library_file(db_, library, file);
  if (auto* error = std::get_if<HostError>(&found)) return *error;
  // This refers into found, which must therefore live as long as def is used.
  const FileDef& def = std::get<FileDef>(found);
  // Available fields first, in the file's order and numbered by it; the
  // others after them, marked, so that the n-th field record behind the
  // heading is the n-th available field.
  std::vector<DefinitionField> fields;
  for (const auto& field : def.fields) {
    if (field.available) fields.push_back({field, static_cast<int>(fields.size()) + 1});
  }
  // Numbering goes on from the available fields: with 8 of them, the first unavailable field
  // becomes number 9.
  int position = static_cast<int>(fields.size());
  for (const auto& field : def.fields) {
    if (!field.available) fields.push_back({field, ++position});
  }
  DefinitionHead head{tag, type, file, library, member, def.description};
  return send_first_part(field_parts_, build_definition(head, fields), request.code, screen);
}

std::optional<HostError> CatalogueRequests::file_fields_more(const Request& request, Screen& screen) {
  if (!unpacked_data(request, 0)) return ERR_MALFORMED_REQUEST;
  return send_next_part(field_parts_, request.code, screen);
}

std::optional<HostError> CatalogueRequests::save_view(const Request& request, Screen& screen) {
  // A save block has no fixed size, so the expected length is the one the request itself declares.
  // It must at least cover the view name.
  auto length = static_cast<std::size_t>(request.length->value);
  auto data = unpacked_data(request, length);
  if (!data || length < VIEW_NAME) return ERR_MALFORMED_REQUEST;
  std::string name = name_at(*data, 0, VIEW_NAME);
  if (name.empty()) return ERR_MALFORMED_REQUEST;
  // The pending save must exist before take_save_part runs, as that adds to it without a check.
  // The name is kept here because later blocks do not carry it.
  save_ = PendingSave{name, {}, 0};
  return take_save_part(data->subspan(VIEW_NAME), request.code, screen);
}

std::optional<HostError> CatalogueRequests::save_view_more(const Request& request, Screen& screen) {
  // Tested before the data, so a continuation after a refused or finished save is answered as out
  // of order whatever it holds.
  if (!save_) return ERR_OUT_OF_ORDER;
  auto data = unpacked_data(request, static_cast<std::size_t>(request.length->value));
  if (!data) {
    save_.reset();
    return ERR_MALFORMED_REQUEST;
  }
  return take_save_part(*data, request.code, screen);
}

std::optional<HostError> CatalogueRequests::take_save_part(std::span<const std::uint8_t> part, std::uint8_t code,
                                                           Screen& screen) {
  save_->bytes += part.size();
  // The count runs over all blocks of one save, without the 6 bytes of the name. Exactly 65536
  // bytes are still accepted.
  if (save_->bytes > MAX_SAVED_DEFINITION) {
    save_.reset();
    return ERR_MALFORMED_REQUEST;
  }
  if (!read_definition_part(part, save_->definition)) {
    save_.reset();
    return ERR_BAD_VIEW_DEFINITION;
  }
  // Until the end record has arrived a block is only acknowledged and the save stays open. Once
  // complete, the save is closed whether storing worked or not, but only after store_saved_view
  // has read it.
  if (save_->definition.complete) {
    auto error = store_saved_view();
    save_.reset();
    if (error) return error;
  }
  write_reply(screen, code);
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::store_saved_view() {
  const ReceivedDefinition& definition = save_->definition;
  if (!definition.has_head || !definition.has_files) return ERR_BAD_VIEW_DEFINITION;
  char type = definition.head.type;
  // Library views are refused here; they are stored by save_library_view, which needs no field
  // records.
  if (type != VIEW_READ && type != VIEW_ENTER) return ERR_BAD_VIEW_DEFINITION;
  if (definition.fields.empty()) return ERR_BAD_VIEW_DEFINITION;

  auto file = library_file(db_, definition.head.library, definition.head.file);
  if (auto* error = std::get_if<HostError>(&file)) return *error;

  auto ordered = definition.fields;
  // Only the order of the positions counts, not their values: 12, 2, 7 puts the second field
  // first, the third next and the first last. Equal positions keep the order in which they
  // arrived.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ViewDef view;
  view.name = save_->name;
  view.type = type;
  view.library = definition.head.library;
  view.file = definition.head.file;
  view.member = definition.head.member;
  view.description = definition.head.description;
  for (const auto& entry : ordered) {
    const std::string& name = entry.second;
    const auto& fields = std::get<FileDef>(file).fields;
    bool known = std::any_of(fields.begin(), fields.end(),
                             [&](const FieldDef& f) { return f.name == name && f.available; });
    // A field the file marks unavailable gets the same error as one it does not have.
    if (!known) return ERR_FIELD_NOT_FOUND;
    // A view names a field at most once; a repeated name refuses the whole save.
    if (std::find(view.fields.begin(), view.fields.end(), name) != view.fields.end()) return ERR_BAD_VIEW_DEFINITION;
    view.fields.push_back(name);
  }
  // A view saved again keeps how its blocks and its open reply travel.
  auto previous = db_.find_view(view.name);
  if (!previous.ok()) return ERR_DATABASE;
  if (previous.value()) {
    view.unpacked = previous.value()->unpacked;
    view.descriptor_prefix = previous.value()->descriptor_prefix;
  }
  // Nothing is written before this call, so a save refused by one of the checks above leaves a
  // view stored earlier under the name unchanged.
  auto saved = db_.save_view(view);
  if (!saved.ok()) return ERR_DATABASE;
  return std::nullopt;
}

std::optional<HostError> CatalogueRequests::save_library_view(const Request& request, Screen& screen) {
  // view name, file, library, "00", record length (4 digits)
  auto data = unpacked_data(request, 32);
  if (!data) return ERR_MALFORMED_REQUEST;
  ViewDef view;
  view.name = name_at(*data, 0, VIEW_NAME);
  view.type = VIEW_LIBRARY;
  view.file = name_at(*data, 6, NAME);
  view.library = name_at(*data, 16, NAME);
  // The digits start at 28, after 6 + 10 + 10 bytes of names and the two characters at 26, which
  // are not read.
  std::string length = ebcdic_to_ascii(data->subspan(28, 4));
  // With four plain digits stoi can neither throw nor overflow: "0092" gives 92. Other text is not
  // refused; the record length then keeps its default.
  if (std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    view.record_length = std::stoi(length);
  }
  if (view.name.empty()) return ERR_MALFORMED_REQUEST;
  auto file = library_file(db_, view.library, view.file);
  if (auto* error = std::get_if<HostError>(&file)) return *error;
  auto previous = db_.find_view(view.name);
  if (!previous.ok()) return ERR_DATABASE;
  if (previous.value()) view.descriptor_prefix = previous.value()->descriptor_prefix;
  auto saved = db_.save_view(view);
  if (!saved.ok()) return ERR_DATABASE;
  write_reply(screen, request.code);
  return std::nullopt;
}

}  // namespace hostsim
