// Reading and writing "logon.dat".
#include "ui/logon_defaults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos/files.h"
#include "messages/message_table.h"

namespace fvx {

void apply_logon_defaults(std::span<const std::uint8_t> bytes, TransferSpec& spec) {
  // Scrambled first and made plain again after the copy: the secret bytes
  // the file holds come out unscrambled, the ones it does not reach keep
  // their plain values.
  scramble_secret_fields(spec);
  if (!bytes.empty()) std::memcpy(&spec, bytes.data(), std::min(bytes.size(), sizeof spec));
  unscramble_secret_fields(spec);
}

bool read_logon_defaults(TransferSpec& spec) {
  auto opened = dos::File::open(LOGON_DEFAULTS_FILE, dos::OpenMode::Read);
  if (!opened.ok()) return false;
  std::uint8_t bytes[sizeof(TransferSpec)];
  const std::int64_t got = opened.value().read(bytes);
  if (got < 0) return false;
  apply_logon_defaults(std::span(bytes, static_cast<std::size_t>(got)), spec);
  return true;
}

SpecFileResult write_logon_defaults(const TransferSpec& spec) {
  // Made anew rather than truncated, so that an old file's permissions go
  // with it.
  unlink(LOGON_DEFAULTS_FILE);
  auto opened = dos::File::open(LOGON_DEFAULTS_FILE, dos::OpenMode::CreatePrivate);
  if (!opened.ok()) return SpecFileResult{Msg::ERROR_OPENING_FILE, opened.error().code};
  TransferSpec on_disk = spec;
  scramble_secret_fields(on_disk);
  errno = 0;
  const bool written =
      opened.value().write_all(std::span(reinterpret_cast<const std::uint8_t*>(&on_disk), sizeof on_disk));
  const int error = errno;
  if (!written) return SpecFileResult{Msg::ERROR_WRITING_FILE, error};
  if (const int closed = opened.value().close(); closed != 0) return SpecFileResult{Msg::ERROR_WRITING_FILE, closed};
  return {};
}

}  // namespace fvx
