// Start of the host application with its identification, and its end.
#include "host/host_app.h"

#include <cstring>

#include "host/host_error.h"
#include "host/protocol.h"
#include "host/signon_config.h"
#include "session/charset.h"
#include "session/session.h"

namespace fvx {

namespace {

constexpr std::uint32_t START_KEY_TIMEOUT = 5;
constexpr std::size_t APP_TEXT_WIDTH = 4;
constexpr std::size_t IDENTIFICATION_SIZE = 2 * APP_TEXT_WIDTH;
constexpr std::size_t START_REPLY_SIZE = 91;  // positions 3-93

// In place: blanks up to 4 characters and the zero behind them, whatever
// the field held.
void pad_app_text(char (&text)[APP_TEXT_WIDTH + 1]) {
  const std::size_t length = strnlen(text, APP_TEXT_WIDTH);
  std::memset(text + length, ' ', APP_TEXT_WIDTH - length);
  text[APP_TEXT_WIDTH] = '\0';
}

}  // namespace

const char* host_app_start_command(std::uint16_t system_type) {
  return system_type == SYSTEM_36 ? "RADOD INVREPJA" : "RADOD HMPVUTOO7";
}

ResultCode host_start_app(LogonParams& params) {
  ResultCode rc = select_session(params.session.get());
  if (rc != RC_OK) return rc;
  rc = type_and_enter(host_app_start_command(params.system_type.get()), START_KEY_TIMEOUT);
  if (rc != RC_OK) return rc;
  std::uint8_t marker = 0;
  if (read_screen(PROTO_MARKER_POSITION, 1, &marker) != 1) return RC_SCREEN_READ;
  if (marker != REPLY_MARKER) return RC_HOST_APP_NOT_STARTED;

  pad_app_text(params.app_user_id);
  pad_app_text(params.app_password);
  std::uint8_t identification[IDENTIFICATION_SIZE];
  std::memcpy(identification, params.app_user_id, APP_TEXT_WIDTH);
  std::memcpy(identification + APP_TEXT_WIDTH, params.app_password, APP_TEXT_WIDTH);
  if (to_ebcdic(identification, IDENTIFICATION_SIZE) != IDENTIFICATION_SIZE) return RC_TO_EBCDIC;
  rc = send_request_header(REQ_IDENTIFY, IDENTIFICATION_SIZE, false);
  if (rc != RC_OK) return rc;
  rc = write_request_data(IDENTIFICATION_SIZE, identification);
  if (rc != RC_OK) return rc;
  rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
  if (rc != RC_OK) return rc;

  if (read_screen(PROTO_MARKER_POSITION, START_REPLY_SIZE, receive_buffer.data()) != START_REPLY_SIZE) {
    return RC_SCREEN_READ;
  }
  if (receive_buffer[0] != REPLY_MARKER) return RC_NO_REPLY_MARKER;
  if (receive_buffer[1] == REPLY_ERROR) return decode_host_error();
  end_exchange();
  return RC_OK;
}

ResultCode host_end_app() {
  ResultCode rc = send_request_header(REQ_END_HOST_APP, 0, false);
  if (rc != RC_OK) return rc;
  return press_enter_and_wait(HOST_ANSWER_TIMEOUT);
}

}  // namespace fvx
