// The list services: views, libraries, files of a library, members of a file.
#include <cstdint>

#include "host/catalogue.h"
#include "host/catalogue_fetch.h"

namespace fvx {

namespace {

// Builds the request text for each list, fetches the reply and cuts it to whole entries. The file
// list also turns the reply code into its more-indicator by looking it up in a table of these
// pairs.
struct MoreIndicator {
  std::uint8_t reply_code;
  int more;
};

constexpr MoreIndicator MORE_INDICATORS[] = {
    {FILE_LIST_NEXT_EXISTS, MORE_NEXT},
    {FILE_LIST_PREVIOUS_EXISTS, MORE_PREVIOUS},
    {FILE_LIST_BOTH_EXIST, MORE_BOTH},
    {FILE_LIST_NONE_EXIST, MORE_NONE},
};

// A reply that ends inside an entry loses the broken entry, so that every
// reader of the list can take size / width entries.
ResultCode fetch_entries(HostList& buffer, RequestCode code, const std::string& text, std::size_t width,
                         std::uint8_t* reply_code = nullptr) {
  // The request replaces the old list; append is not used here.
  ResultCode rc = fetch_list(buffer, code, text, false, reply_code);
  if (rc != RC_OK) return rc;
  // A reply of 17 characters with entries of 7 keeps 17 - 3 = 14.
  buffer.resize(buffer.size() - buffer.size() % width);
  return RC_OK;
}

std::string library_of(const ViewRecord& record) { return padded_name(fixed_text(record.head.library), HOST_NAME_WIDTH); }
std::string file_of(const ViewRecord& record) { return padded_name(fixed_text(record.head.file), HOST_NAME_WIDTH); }

}  // namespace

ResultCode host_view_list(HostList& buffer) { return fetch_entries(buffer, REQ_VIEW_LIST, "", VIEW_LIST_ENTRY); }

ResultCode host_library_list(HostList& buffer) {
  return fetch_entries(buffer, REQ_LIBRARY_LIST, "", HOST_NAME_WIDTH);
}

ResultCode host_file_list(const std::string& start_name, int group_mode, const ViewRecord& record,
                          HostList& buffer, int& more) {
  // Set before the request, so a failure or a reply code outside the table leaves MORE_NONE.
  more = MORE_NONE;
  RequestCode code = REQ_FILE_LIST_FIRST;
  // The library leads here, while the member list puts the file first.
  std::string text = library_of(record);
  if (group_mode == FILE_LIST_NEXT) {
    code = REQ_FILE_LIST_NEXT;
  } else if (group_mode == FILE_LIST_PREVIOUS) {
    code = REQ_FILE_LIST_PREVIOUS;
  } else {
    // Only the first group names a starting file; the next and previous groups send the 10
    // characters of the library alone. A mode that is neither of those two counts as first.
    text += padded_name(start_name, HOST_NAME_WIDTH);
  }
  std::uint8_t reply_code = 0;
  ResultCode rc = fetch_entries(buffer, code, text, HOST_NAME_WIDTH, &reply_code);
  if (rc != RC_OK) return rc;
  for (const auto& indicator : MORE_INDICATORS) {
    if (indicator.reply_code == reply_code) more = indicator.more;
  }
  return RC_OK;
}

ResultCode host_member_list(const ViewRecord& record, HostList& buffer) {
  return fetch_entries(buffer, REQ_MEMBER_LIST, file_of(record) + library_of(record), HOST_NAME_WIDTH);
}

}  // namespace fvx
