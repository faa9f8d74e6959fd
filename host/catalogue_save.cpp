// Saving and deleting host views.
#include <cstring>
#include <new>

#include "host/catalogue.h"
#include "host/catalogue_fetch.h"
#include "host/protocol.h"
#include "host/view_save.h"
#include "session/charset.h"
#include "session/session.h"

namespace fvx {

namespace {

// Sends views to the host for saving and deletes them. Saves put their data on the screen first
// and send the request header after. Read and Enter views are built from field_stream_cache, so
// host_file_fields must have filled it; library views fit in one request.
constexpr char LIBRARY_VIEW_TAIL[] = "000092";

// The record's name carries the type letter in seventh place; "NEWV  R" is cut to "NEWV  ".
std::string view_name_of(const ViewRecord& record) {
  return padded_name(fixed_text(record.head.view_name).substr(0, VIEW_NAME_WIDTH), VIEW_NAME_WIDTH);
}

// Converts a block in a copy and writes it at position.
ResultCode write_block(int position, std::span<const char> block) {
  // The block must not be longer than SCREEN_SIZE, the room of this copy.
  std::uint8_t data[SCREEN_SIZE];
  std::memcpy(data, block.data(), block.size());
  if (to_ebcdic(data, block.size()) != block.size()) return RC_TO_EBCDIC;
  return write_screen(position, block.size(), data) == block.size() ? RC_OK : RC_SCREEN_WRITE;
}

// length is given apart from the block because the first request also counts the view name already
// on the screen.
ResultCode send_block(RequestCode code, int position, std::span<const char> block, std::size_t length) {
  ResultCode rc = write_block(position, block);
  if (rc != RC_OK) return rc;
  rc = send_request_header(code, static_cast<std::uint16_t>(length), false);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  return await_reply(header);
}

}  // namespace

ResultCode host_save_view(ViewRecord& record) {
  if (record.head.type_code.get() == VIEW_TYPE_LIBRARY) return host_save_library_view(record);
  const std::string name = view_name_of(record);
  // Written ahead of the build, but no request goes out until the definition is built and cut.
  ResultCode rc = write_text_data(name);
  if (rc != RC_OK) return rc;

  std::vector<char> definition;
  std::vector<std::span<const char>> blocks;
  try {
    rc = build_save_definition(field_stream_cache(), record, definition);
    if (rc == RC_OK) rc = cut_save_blocks(definition, blocks);
  } catch (const std::bad_alloc&) {
    return RC_NO_MEMORY;
  }
  if (rc != RC_OK) return rc;

  // With 5 fields the length is 834 + 6 = 840.
  rc = send_block(REQ_SAVE_VIEW, SAVE_FIRST_BLOCK_POSITION, blocks.front(), blocks.front().size() + name.size());
  // Stops at the first block refused.
  for (std::size_t b = 1; rc == RC_OK && b < blocks.size(); ++b) {
    rc = send_block(REQ_SAVE_VIEW_MORE, PROTO_DATA_POSITION, blocks[b], blocks[b].size());
  }
  if (rc != RC_OK) return rc;
  // Reached only when the host took every block; after a failure the field stream is still there
  // for another save.
  release_catalogue_buffers();
  return RC_OK;
}

ResultCode host_save_library_view(const ViewRecord& record) {
  // 6 + 10 + 10 + 6 = 32 characters.
  const std::string text = view_name_of(record) + padded_name(fixed_text(record.head.file), HOST_NAME_WIDTH) +
                           padded_name(fixed_text(record.head.library), HOST_NAME_WIDTH) + LIBRARY_VIEW_TAIL;
  ResultCode rc = write_text_data(text);
  if (rc != RC_OK) return rc;
  rc = send_request_header(REQ_SAVE_LIBRARY_VIEW, static_cast<std::uint16_t>(text.size()), false);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  return await_reply(header);
}

ResultCode host_delete_view(const ViewRecord& record) {
  return send_check_request(REQ_DELETE_VIEW, view_name_of(record));
}

}  // namespace fvx
