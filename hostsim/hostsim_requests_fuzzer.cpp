// Fuzzes the host application with sequences of screens as a PC might
// leave them: every request code, length field and data. The demo
// database lives in memory; each input's changes are rolled back.
//
// Input: byte 0 system type, byte 1 bit 0 identify first, bit 1 begin a
// transfer first; then requests of: code, 3 length-field bytes, a data
// length (2 bytes, little-endian), the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dos/command.h"
#include "hostsim/host_application.h"
#include "hostsim/host_database.h"
#include "hostsim/sqlite_statement.h"

namespace {

hostsim::HostDatabase& database() {
  static std::unique_ptr<hostsim::HostDatabase> db = [] {
    auto made = hostsim::HostDatabase::create(":memory:", fvx::dos::find_data_file("demo_host.sql"));
    if (!made.ok()) std::abort();
    made.value()->set_app_password("FVX1", "PW01", 1);
    return std::move(made.value());
  }();
  return *db;
}

void put(hostsim::Screen& screen, std::uint8_t code, const std::uint8_t* length, const std::uint8_t* data,
         std::size_t n) {
  screen.buffer[4] = code;
  for (int i = 0; i < 3; ++i) screen.buffer[5 + i] = length[i];
  for (std::size_t i = 0; i < n && 9 + i < screen.buffer.size(); ++i) screen.buffer[9 + i] = data[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  hostsim::HostDatabase& db = database();
  hostsim::execute_sql(db.connection(), "SAVEPOINT fuzz");
  {
    auto system = static_cast<hostsim::SystemType>(1 + data[0] % 3);
    auto app = hostsim::start_host_application(system, db, {});
    hostsim::Screen screen;
    hostsim::write_start_screen(screen);
    bool ended = false;
    const std::uint8_t text_length[3] = {0xF0, 0xF0, 0xF8};
    const std::uint8_t no_length[3] = {0xF0, 0xF0, 0xF0};
    if (data[1] & 1) {
      const std::uint8_t identify[8] = {0xC6, 0xE5, 0xE7, 0xF1, 0xD7, 0xE6, 0xF0, 0xF1};  // FVX1 PW01
      put(screen, 0xE3, text_length, identify, 8);
      app->on_enter(screen, ended);
    }
    if (data[1] & 2) {
      put(screen, 0xA0, no_length, nullptr, 0);
      app->on_enter(screen, ended);
    }
    std::size_t at = 2;
    while (at + 6 <= size && !ended) {
      std::uint8_t code = data[at];
      const std::uint8_t* length = data + at + 1;
      std::size_t n = (data[at + 4] | std::size_t{data[at + 5]} << 8) % 1912;
      at += 6;
      n = std::min(n, size - at);
      put(screen, code, length, data + at, n);
      at += n;
      app->on_enter(screen, ended);
    }
  }
  hostsim::execute_sql(db.connection(), "ROLLBACK TO fuzz");
  hostsim::execute_sql(db.connection(), "RELEASE fuzz");
  return 0;
}
