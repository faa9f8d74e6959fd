// The "signon.dat" reader.
#include "host/signon_config.h"

#include <cerrno>
#include <cstring>

#include "dos/files.h"
#include "host/host_messages.h"
#include "messages/messages.h"
#include "session/control_block.h"

namespace fvx {

SignonConfig signon_config;

namespace {

constexpr const char* SIGNON_FILE = "signon.dat";
constexpr const char* SIGNON_FILE_SHOWN = "SIGNON.DAT";

struct BlockName {
  std::uint16_t system_type;
  const char* name;  // compared over its whole length
};

constexpr BlockName BLOCK_NAMES[] = {
    {SYSTEM_36, "SYSTEM 36"},
    {SYSTEM_38, "SYSTEM 38"},
    {AS_400, "AS/400"},
};

bool starts_with(const char* line, const char* prefix) {
  return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// The system type whose block this line begins, or SYSTEM_TYPE_ANY.
std::uint16_t block_type(const char* line, std::uint16_t wanted) {
  for (const auto& block : BLOCK_NAMES) {
    if ((wanted == SYSTEM_TYPE_ANY || wanted == block.system_type) && starts_with(line, block.name)) {
      return block.system_type;
    }
  }
  return SYSTEM_TYPE_ANY;
}

// The text between the first two double quotes of the line.
bool quoted_text(const char* line, char (&out)[SIGNON_TEXT_SIZE]) {
  const char* open = std::strchr(line, '"');
  if (open == nullptr) return false;
  const char* close = std::strchr(open + 1, '"');
  if (close == nullptr) return false;
  const auto length = static_cast<std::size_t>(close - open - 1);
  if (length >= SIGNON_TEXT_SIZE) return false;
  std::memset(out, 0, SIGNON_TEXT_SIZE);
  std::memcpy(out, open + 1, length);
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The line's two-digit number, made 0-based; -1 when the line has none.
int number_line(const char* line, int highest) {
  const char* digit = line;
  while (*digit != '\0' && !is_digit(*digit)) ++digit;
  if (!is_digit(digit[0]) || !is_digit(digit[1])) return -1;
  const int value = (digit[0] - '0') * 10 + (digit[1] - '0');
  if (value > highest) return -1;
  return value > 0 ? value - 1 : 0;
}

// A row line and a column line.
bool read_position(LineSource& source, std::int32_t& position) {
  ListLine line;
  if (read_list_line(source, line) <= 0) return false;
  const int row = number_line(line, SCREEN_ROWS);
  if (read_list_line(source, line) <= 0) return false;
  const int column = number_line(line, SCREEN_COLUMNS);
  if (row < 0 || column < 0) return false;
  position = row * SCREEN_COLUMNS + column;
  return true;
}

}  // namespace

const char* signon_block_name(std::uint16_t system_type) {
  for (const auto& block : BLOCK_NAMES) {
    if (block.system_type == system_type) return block.name;
  }
  return "";
}

bool parse_signon_config(LineSource& source, int mode, std::uint16_t system_type, SignonConfig& config) {
  ListLine line;
  std::uint16_t found = SYSTEM_TYPE_ANY;
  while (found == SYSTEM_TYPE_ANY) {
    if (read_list_line(source, line) <= 0) return false;
    found = block_type(line, system_type);
  }
  SignonConfig read;
  read.system_type = found;
  if (read_list_line(source, line) <= 0 || !quoted_text(line, read.signature)) return false;
  if (read.signature[0] == '\0') return false;
  if (read_list_line(source, line) <= 0 || !quoted_text(line, read.signoff_command)) return false;
  if (mode == SIGNON_READ_SIGNOFF) {
    std::memcpy(config.signoff_command, read.signoff_command, SIGNON_TEXT_SIZE);
    return true;
  }
  if (!read_position(source, read.signature_position)) return false;
  const int fields = found == SYSTEM_38 ? FIELD_PASSWORD + 1 : SIGNON_FIELD_COUNT;
  for (int f = 0; f < fields; ++f) {
    if (!read_position(source, read.field_positions[f])) return false;
  }
  config = read;
  return true;
}

int read_signon_config(int mode, std::uint16_t system_type, std::span<char, SIGNON_TEXT_SIZE> text_out,
                       std::int32_t& position) {
  auto file = dos::File::open(SIGNON_FILE, dos::OpenMode::Read);
  if (!file.ok()) {
    show_host_message(format_message(Msg::ERROR_OPENING_FILE, file.error().code, SIGNON_FILE_SHOWN));
    return -1;
  }
  FileLineSource source(file.value());
  if (!parse_signon_config(source, mode, system_type, signon_config)) {
    show_host_message(message_text(Msg::SIGNON_DAT_FORMAT_ERROR));
    return -1;
  }
  if (mode == SIGNON_READ_SIGNOFF) {
    std::memcpy(text_out.data(), signon_config.signoff_command, SIGNON_TEXT_SIZE);
  } else {
    std::memcpy(text_out.data(), signon_config.signature, SIGNON_TEXT_SIZE);
    position = signon_config.signature_position;
  }
  return 0;
}

}  // namespace fvx
