// Test helpers that read the shipped files the way the program reads them:
// the KEYSCAN section of a ".cfs" file compiled into a scan-code table, and
// the blocks of a sign-on description file. Also a fixture emulator at a
// private PC memory image that the program's session layer finds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emu5250/emulator.h"
#include "session/result_codes.h"
#include "session/scan_codes.h"

namespace emu::test {

// The table of a ".cfs" file's KEYSCAN section; nullopt when the file
// cannot be read or has no KEYSCAN line.
std::optional<fvx::ScanCodeTable> compile_keyscan(const std::string& path);

struct SignonDescription {
  std::string signature;
  std::string signoff_command;
  int signature_position = 0;
  int user = 0;
  int password = 0;
  // -1 for System/38, whose block ends after the password.
  int menu = -1;
  int library = -1;
  int procedure = -1;
};
// The block of the first system type in a sign-on description file.
std::optional<SignonDescription> read_signon_file(const std::string& path);

// The sign-on sequence of the program on the current session, over the
// positions of a sign-on description: for user ID, password, user menu,
// library and procedure (the last three not on System/38) the cursor is
// moved to the field, the value typed and, when it ended before the field's
// end, field exit pressed; empty values are skipped. Then Enter and the
// wait for the answer.
fvx::ResultCode sign_on(const SignonDescription& description, const std::vector<std::string>& values);

// Screen bytes of the current session, in ASCII.
std::string screen_ascii(int position, std::size_t n);
// A request of the screen protocol (code, not packed, EBCDIC data from
// position 9), Enter and the wait for the answer.
fvx::ResultCode send_request(std::uint8_t code, const std::string& ascii_data);

// A shipped file in the source tree's data/ directory.
std::string data_file(const std::string& name);

// A fresh directory under the test temporary directory.
std::string private_directory(const std::string& name);

// An emulator at a private image, found by the program's session layer
// (FERROVEX_PCMEM points at it; the scan-code table is the shipped one).
class TestEmulator {
 public:
  TestEmulator(const EmulatorSetup& setup, const HostConnectionFactory& hosts);
  ~TestEmulator();
  Emulator& emulator() { return *emulator_; }
  const std::string& image_path() const { return image_path_; }
  std::string directory() const { return directory_; }

 private:
  std::string directory_;
  std::string image_path_;
  std::unique_ptr<Emulator> emulator_;
};

}  // namespace emu::test
