// Sign-on of one session or the first available one, and sign-off.
#include "host/signon.h"

#include <cstring>
#include <string>

#include "host/host_messages.h"
#include "host/protocol.h"
#include "host/signon_config.h"
#include "session/charset.h"
#include "session/control_block.h"
#include "session/session.h"

namespace fvx {

namespace {

constexpr std::uint32_t SIGNON_SCREEN_SECONDS = 7;
constexpr std::uint32_t FIELD_KEY_TIMEOUT = 15;
constexpr std::uint32_t SIGNOFF_KEY_TIMEOUT = 5;

// A text field of the record as typed: at most size - 1 characters, even
// when the record holds no terminating zero.
template <std::size_t N>
std::string field_value(const char (&field)[N]) {
  return std::string(field, strnlen(field, N - 1));
}

struct FieldToType {
  SignonField field;
  std::string value;
  ResultCode not_reached;
};

// Whether the screen shows text at position; a failing read gives its code.
ResultCode screen_shows(int position, const char* text, bool& shown) {
  const std::size_t length = std::strlen(text);
  std::uint8_t seen[SIGNON_TEXT_SIZE];
  if (read_screen(position, length, seen) != length) return RC_SCREEN_READ;
  if (to_ascii(seen, length) != length) return RC_TO_ASCII;
  shown = std::memcmp(seen, text, length) == 0;
  return RC_OK;
}

ResultCode wait_for_signon_screen(int position, const char* signature) {
  const std::uint32_t start = clock_seconds();
  SessionPoll poll;
  for (;;) {
    poll.look();
    bool shown = false;
    ResultCode rc = screen_shows(position, signature, shown);
    if (rc != RC_OK) return rc;
    if (shown) return RC_OK;
    if (poll.clock_due() && (clock_seconds() - start >= SIGNON_SCREEN_SECONDS || !emulator_resident())) {
      return RC_NOT_SIGNON_SCREEN;
    }
    poll.pause();
  }
}

ResultCode type_field(const FieldToType& field, int position) {
  last_cursor = static_cast<std::uint16_t>(cursor_position());
  if (last_cursor != position) {
    ResultCode rc = move_cursor_to(position);
    if (rc == RC_FIELD_NOT_REACHED) return field.not_reached;
    if (rc != RC_OK) return rc;
  }
  ResultCode rc = type_text(field.value.c_str(), FIELD_KEY_TIMEOUT);
  if (rc != RC_OK) return rc;
  // A value that filled its field has moved the cursor on by itself.
  last_cursor = static_cast<std::uint16_t>(cursor_position());
  if (last_cursor == position + static_cast<int>(field.value.size())) {
    return send_key(KEY_FIELD_EXIT, true, FIELD_KEY_TIMEOUT);
  }
  return RC_OK;
}

}  // namespace

ResultCode sign_on_session(LogonParams& params) {
  const int number = params.session.get();
  ResultCode rc = select_session(number);
  if (rc != RC_OK) {
    if (session_in_use(number)) {
      show_host_message("Session " + std::to_string(number) + " is in use by another program");
    }
    return rc;
  }
  char signature[SIGNON_TEXT_SIZE];
  std::int32_t signature_position = 0;
  if (read_signon_config(SIGNON_READ_SIGNATURE, params.system_type.get(), signature, signature_position) != 0) {
    return RC_SIGNON_CONFIG;
  }
  rc = wait_for_signon_screen(signature_position, signature);
  if (rc != RC_OK) return rc;
  last_cursor = static_cast<std::uint16_t>(cursor_position());

  const FieldToType fields[] = {
      {FIELD_USER_ID, field_value(params.user_id), RC_USER_FIELD},
      {FIELD_PASSWORD, field_value(params.password), RC_PASSWORD_FIELD},
      {FIELD_USER_MENU, field_value(params.user_menu), RC_MENU_FIELD},
      {FIELD_LIBRARY, field_value(params.library), RC_LIBRARY_FIELD},
      {FIELD_PROCEDURE, field_value(params.procedure), RC_PROCEDURE_FIELD},
  };
  // The block read decides: with system type 0 it is the first one found.
  const bool system_38 = signon_config.system_type == SYSTEM_38;
  for (const auto& field : fields) {
    if (field.value.empty()) continue;
    if (system_38 && field.field > FIELD_PASSWORD) break;
    rc = type_field(field, signon_config.field_positions[field.field]);
    if (rc != RC_OK) return rc;
  }
  rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
  if (rc != RC_OK) return rc;
  return wait_text_changes(signature_position, signature);
}

ResultCode host_log_on(LogonParams& params) {
  if (params.session.get() != 0) return sign_on_session(params);
  ResultCode last = RC_NO_SESSION;
  for (int k = 1; k <= MAX_SESSIONS; ++k) {
    if (session_table.entries[k - 1] == 0) continue;
    params.session.set(static_cast<std::uint16_t>(k));
    // A session another program works in is not available.
    if (session_in_use(k)) {
      last = RC_BAD_SESSION;
      continue;
    }
    last = sign_on_session(params);
    if (last == RC_OK) return RC_OK;
    // The same "signon.dat" and the same Escape hold for every session.
    if (last == RC_SIGNON_CONFIG || last == RC_CANCELLED) return last;
  }
  return last;
}

ResultCode host_log_off(const LogonParams& params) {
  char signature[SIGNON_TEXT_SIZE];
  char signoff_command[SIGNON_TEXT_SIZE];
  std::int32_t position = 0;
  std::int32_t unused = 0;
  const std::uint16_t system_type = params.system_type.get();
  if (read_signon_config(SIGNON_READ_SIGNATURE, system_type, signature, position) != 0) return RC_SIGNON_CONFIG;
  if (read_signon_config(SIGNON_READ_SIGNOFF, system_type, signoff_command, unused) != 0) return RC_SIGNON_CONFIG;
  bool shown = false;
  ResultCode rc = screen_shows(position, signature, shown);
  if (rc != RC_OK) return rc;
  if (shown) return RC_NOT_SIGNED_ON;
  rc = type_and_enter(signoff_command, SIGNOFF_KEY_TIMEOUT);
  if (rc != RC_OK) return rc;
  rc = screen_shows(position, signature, shown);
  if (rc != RC_OK) return rc;
  if (!shown) return RC_SIGNOFF_FAILED;
  // Back at the sign-on screen, the session is free for another program.
  release_session();
  return RC_OK;
}

}  // namespace fvx
