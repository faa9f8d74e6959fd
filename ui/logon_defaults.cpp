// Reading and writing "logon.dat".
#include "ui/logon_defaults.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos/files.h"
#include "dos/private_file.h"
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
  // A private file, replaced whole: never written through a link or into
  // another user's file, and an old file's permissions go with it.
  TransferSpec on_disk = spec;
  scramble_secret_fields(on_disk);
  const dos::PrivateFileResult written =
      dos::replace_private_file(LOGON_DEFAULTS_FILE, std::span(reinterpret_cast<const std::uint8_t*>(&on_disk), sizeof on_disk));
  std::memset(&on_disk, 0, sizeof on_disk);
  switch (written.failed) {
    case dos::PrivateFileResult::Failed::Nothing: return {};
    case dos::PrivateFileResult::Failed::Opening: return SpecFileResult{Msg::ERROR_OPENING_FILE, written.error};
    case dos::PrivateFileResult::Failed::Writing: return SpecFileResult{Msg::ERROR_WRITING_FILE, written.error};
  }
  return SpecFileResult{Msg::ERROR_WRITING_FILE, written.error};
}

}  // namespace fvx
