// Arbitrary bytes as "logon.dat": laid over a specification the way the
// log-on form reads it, and then the form itself opened on them headless,
// its choice lists opened and left, and the form left with "Exit". The
// bytes the file does not reach keep their values; whatever the file held,
// the fields the form writes back hold printable, terminated texts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "dos/files.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"
#include "ui/log_on_form.h"
#include "ui/logon_defaults.h"

namespace {

using fvx::TransferSpec;

std::filesystem::path& work_dir() {
  static std::filesystem::path dir;
  return dir;
}

// The form reads "logon.dat" in the current directory: a private one
// while it runs, and the fuzzer's own again afterwards (libFuzzer reads its
// corpus by relative paths).
class InWorkDirectory {
 public:
  InWorkDirectory() : home_(std::filesystem::current_path()) { std::filesystem::current_path(work_dir()); }
  ~InWorkDirectory() { std::filesystem::current_path(home_); }
  InWorkDirectory(const InWorkDirectory&) = delete;
  InWorkDirectory& operator=(const InWorkDirectory&) = delete;

 private:
  std::filesystem::path home_;
};

// The private working directory (removed at exit) and a headless toolkit, once.
bool set_up() {
  work_dir() = std::filesystem::temp_directory_path() / ("logon_defaults_fuzzer_" + std::to_string(getpid()));
  std::filesystem::create_directories(work_dir());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(work_dir(), ignored);
  });
  fvx::tk::StartOptions options;
  options.backend = fvx::tk::BackendChoice::Headless;
  options.help_file = "none.hlp";
  if (fvx::tk::start(options) != 0) return false;
  fvx::session_table.entries = {0x1000, 0, 0x1200, 0, 0, 0, 0};
  return true;
}

TransferSpec reference() {
  TransferSpec spec{};
  fvx::reset_spec(spec);
  fvx::set_fixed_text(spec.system_type, "AS/400");
  fvx::set_fixed_text(spec.name, "KEEP");
  fvx::set_fixed_text(spec.password, "PLAIN");
  fvx::set_fixed_text(spec.app_password, "PW");
  return spec;
}

bool secret_byte(std::size_t offset) {
  return (offset >= offsetof(TransferSpec, password) && offset < offsetof(TransferSpec, password) + 11) ||
         (offset >= offsetof(TransferSpec, app_password) && offset < offsetof(TransferSpec, app_password) + 5);
}

// Printable characters up to a terminator that the field holds.
template <std::size_t N>
bool printable_terminated(const char (&field)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c == 0) return true;
    if (c < 32 || c > 126) return false;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = set_up();
  if (!ready) return 0;

  // The record as the form reads it.
  const TransferSpec before = reference();
  TransferSpec spec = before;
  fvx::apply_logon_defaults(std::span(data, size), spec);
  const auto* old_bytes = reinterpret_cast<const std::uint8_t*>(&before);
  const auto* new_bytes = reinterpret_cast<const std::uint8_t*>(&spec);
  for (std::size_t i = size; i < sizeof spec; ++i) {
    if (new_bytes[i] != old_bytes[i]) __builtin_trap();  // beyond the file: unchanged, secrets plain too
  }
  for (std::size_t i = 0; i < std::min(size, sizeof spec); ++i) {
    if (!secret_byte(i) && new_bytes[i] != data[i]) __builtin_trap();
  }

  // The form on the same bytes.
  const InWorkDirectory in_work_directory;
  {
    auto out = fvx::dos::File::open(fvx::LOGON_DEFAULTS_FILE, fvx::dos::OpenMode::Create);
    if (!out.ok() || !out.value().write_all(std::span(data, size))) return 0;
  }
  fvx::current_spec = before;
  // The session list and the host systems list opened and taken; then ESC
  // and, with no key left, "Exit".
  fvx::tk::push_keys({fvx::tk::K_ENTER, fvx::tk::K_ENTER, fvx::tk::K_TAB, fvx::tk::K_ENTER, fvx::tk::K_ENTER});
  fvx::LogonParams params{};
  if (fvx::log_on_form(fvx::LOG_ON_MODE, params) != fvx::EXIT_CHOSEN) __builtin_trap();
  const TransferSpec& left = fvx::current_spec;
  if (!printable_terminated(left.system_type) || !printable_terminated(left.user_id) ||
      !printable_terminated(left.password) || !printable_terminated(left.user_menu) ||
      !printable_terminated(left.signon_library) || !printable_terminated(left.procedure) ||
      !printable_terminated(left.session) || !printable_terminated(left.app_user_id) ||
      !printable_terminated(left.app_password)) {
    __builtin_trap();
  }
  if (params.system_type.get() < 1 || params.system_type.get() > 3) __builtin_trap();
  std::remove(fvx::LOGON_DEFAULTS_FILE);
  return 0;
}
