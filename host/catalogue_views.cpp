// View definitions and file field lists: the services that receive a
// ViewDefinition, in as many replies as the host needs.
#include <new>
#include <random>

#include "host/catalogue.h"
#include "host/catalogue_fetch.h"
#include "host/view_definition.h"

namespace fvx {

namespace {

std::vector<char> view_definition;
std::vector<char> stream_cache;

constexpr std::size_t RANDOM_PREFIX_WIDTH = 6;
constexpr char FIELD_REQUEST_TAIL[] = "00";

// Fetches the first part with `first`, then parts with `more` until the
// definition is complete. A stream that holds a record of an unknown kind,
// grows past any real definition or gets an empty part without ending is
// refused with RC_BAD_VIEW_RECORD.
ResultCode fetch_definition(std::vector<char>& buffer, RequestCode first, const std::string& text,
                            RequestCode more) {
  ResultCode rc = fetch_list(buffer, first, text, false);
  if (rc != RC_OK) return rc;
  for (;;) {
    const ViewFieldCount count = count_view_fields(buffer);
    if (!count.valid) return RC_BAD_VIEW_RECORD;
    if (count.complete) return RC_OK;
    if (buffer.size() > MAX_VIEW_DEFINITION_SIZE) return RC_BAD_VIEW_RECORD;
    const std::size_t before = buffer.size();
    rc = fetch_list(buffer, more, "", true);
    if (rc != RC_OK) return rc;
    if (buffer.size() == before) return RC_BAD_VIEW_RECORD;
  }
}

std::string random_prefix() {
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> letter('A', 'Z');
  std::string prefix;
  for (std::size_t i = 0; i < RANDOM_PREFIX_WIDTH; ++i) prefix += static_cast<char>(letter(generator));
  return prefix;
}

std::string name_of(const char* text, std::size_t size) {
  std::string s(text, size);
  return padded_name(s.substr(0, s.find('\0')), HOST_NAME_WIDTH);
}

// The cache's kind "2" record names the record's file, library and member.
bool cache_serves(const ViewRecord& record) {
  if (stream_cache.size() < HEADER_RECORD_SIZE + FILE_RECORD_SIZE) return false;
  const char* file_record = stream_cache.data() + HEADER_RECORD_SIZE;
  return std::string(file_record + FILE_FILE_AT, HOST_NAME_WIDTH) == name_of(record.head.file, sizeof record.head.file) &&
         std::string(file_record + FILE_LIBRARY_AT, HOST_NAME_WIDTH) == name_of(record.head.library, sizeof record.head.library) &&
         std::string(file_record + FILE_MEMBER_AT, HOST_NAME_WIDTH) == name_of(record.head.member, sizeof record.head.member);
}

}  // namespace

const std::vector<char>& field_stream_cache() { return stream_cache; }
const std::vector<char>& view_definition_buffer() { return view_definition; }

void release_catalogue_buffers() {
  std::vector<char>().swap(view_definition);
  std::vector<char>().swap(stream_cache);
}

ResultCode host_get_view(ViewRecord& record) {
  const std::string name = padded_name(fixed_text(record.head.view_name).substr(0, VIEW_NAME_WIDTH), VIEW_NAME_WIDTH);
  std::vector<char>().swap(view_definition);
  ResultCode rc = fetch_definition(view_definition, REQ_GET_VIEW, name, REQ_GET_VIEW_MORE);
  if (rc != RC_OK) {
    std::vector<char>().swap(view_definition);
    return rc;
  }
  try {
    read_view_definition(view_definition, record);
  } catch (const std::bad_alloc&) {
    return RC_NO_MEMORY;
  }
  return RC_OK;
}

ResultCode host_file_fields(ViewRecord& record) {
  if (!cache_serves(record)) {
    std::vector<char>().swap(stream_cache);
    const std::string text = random_prefix() + view_type_letter(record.head.type_code.get()) +
                             name_of(record.head.file, sizeof record.head.file) +
                             name_of(record.head.library, sizeof record.head.library) +
                             name_of(record.head.member, sizeof record.head.member) + FIELD_REQUEST_TAIL;
    // The whole definition is in before its names are taken: a first part
    // may hold no field at all.
    ResultCode rc = fetch_definition(stream_cache, REQ_FILE_FIELDS, text, REQ_FILE_FIELDS_MORE);
    if (rc != RC_OK) {
      std::vector<char>().swap(stream_cache);
      return rc;
    }
  }
  try {
    record.file_field_list = field_names_of(stream_cache);
  } catch (const std::bad_alloc&) {
    std::vector<char>().swap(stream_cache);
    return RC_NO_MEMORY;
  }
  if (record.file_field_list.empty()) std::vector<char>().swap(stream_cache);
  sync_view_record_head(record);
  return RC_OK;
}

}  // namespace fvx
