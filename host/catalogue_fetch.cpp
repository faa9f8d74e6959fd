// The request-and-reply steps of the catalogue services.
#include "host/catalogue_fetch.h"

#include <cstring>
#include <new>

#include "dos/clock.h"
#include "host/protocol.h"
#include "session/charset.h"

namespace fvx {

namespace {

// Carries one request to the host and takes its reply through the shared receive_buffer. A list
// goes through a fixed order: pause, header, text, reply, data, end of exchange, and only then is
// the caller's buffer changed. A check stops at the reply's result.
constexpr std::uint32_t PAUSE_BEFORE_LIST_MS = 200;

}  // namespace

// The conversion works in place, so it is done on a copy. A count below the text's size means that
// a character did not convert.
ResultCode write_text_data(std::string_view text) {
  if (text.empty()) return RC_OK;
  if (text.size() > PROTO_DATA_SIZE) return RC_SCREEN_WRITE;
  std::uint8_t data[PROTO_DATA_SIZE];
  std::memcpy(data, text.data(), text.size());
  if (to_ebcdic(data, text.size()) != text.size()) return RC_TO_EBCDIC;
  return write_request_data(text.size(), data);
}

ResultCode fetch_list(std::vector<char>& buffer, RequestCode code, std::string_view text, bool append,
                      std::uint8_t* reply_code) {
  dos::clock().delay_ms(PAUSE_BEFORE_LIST_MS);
  ResultCode rc = send_request_header(code, static_cast<std::uint16_t>(text.size()), false);
  if (rc != RC_OK) return rc;
  rc = write_text_data(text);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  rc = await_reply(header);
  if (rc != RC_OK) return rc;

  bool packed = false;
  const std::size_t length = decode_length(header.length, packed);
  // A length beyond the data area reads short: RC_SCREEN_READ.
  if (length > PROTO_DATA_SIZE) return RC_SCREEN_READ;
  rc = read_reply_data(std::span(receive_buffer).first(length));
  if (rc != RC_OK) return rc;
  if (length > 0 && to_ascii(receive_buffer.data(), length) != length) return RC_TO_ASCII;
  end_exchange();

  try {
    // Cleared only now, so every earlier return leaves the caller's old list as it was.
    if (!append) buffer.clear();
    buffer.insert(buffer.end(), receive_buffer.begin(), receive_buffer.begin() + static_cast<std::ptrdiff_t>(length));
  } catch (const std::bad_alloc&) {
    return RC_NO_MEMORY;
  }
  // Set on success only; callers must give it a starting value.
  if (reply_code != nullptr) *reply_code = header.code;
  return RC_OK;
}

// Ends no exchange, as no reply data are fetched.
ResultCode send_check_request(RequestCode code, std::string_view text) {
  ResultCode rc = send_request_header(code, static_cast<std::uint16_t>(text.size()), false);
  if (rc != RC_OK) return rc;
  rc = write_text_data(text);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  return await_reply(header);
}

}  // namespace fvx
