// hostsim_db: the simulated host's database tool.
//
//   hostsim_db create DB [SCRIPT]            a new database from the demo script
//   hostsim_db password DB signon|app USER   a new password, read from standard input
//   hostsim_db generate DB RECORDS [LINES [WIDE]]   the benchmark library BENCHLIB
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "hostsim/host_database.h"
#include "hostsim/large_data.h"

namespace {

// Runs one database command per call and reports through the exit code: 0 for success, 1 for a
// failed operation, 2 for a wrong command line. main checks the argument count together with the
// command name, so a known command with too few or too many arguments also ends in the usage text.
// Database calls return a result that holds a value or an error, and fail prints the error.
int usage() {
  std::fprintf(stderr,
               "usage: hostsim_db create DB [SCRIPT]\n"
               "       hostsim_db password DB signon|app USER   (new password on standard input)\n"
               "       hostsim_db generate DB RECORDS [LINES [WIDE]]\n");
  return 2;
}

int fail(const hostsim::Error& error) {
  std::fprintf(stderr, "hostsim_db: %s\n", error.message.c_str());
  return 1;
}

// Accepts only a whole non-negative number: "12x" stops at the x, an empty text converts nothing,
// and both are refused. value changes only on success.
bool parse_count(const char* text, std::int64_t& value) {
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0) return false;
  value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  std::string path = argv[2];
  if (command == "create" && argc <= 4) {
    auto db = hostsim::HostDatabase::create(path, argc == 4 ? argv[3] : "");
    return db.ok() ? 0 : fail(db.error());
  }
  if (command == "password" && argc == 5) {
    std::string kind = argv[3];
    if (kind != "signon" && kind != "app") return usage();
    std::string password;
    // Read before the database is opened, so missing input ends the command without touching it.
    if (!std::getline(std::cin, password)) return fail({0, "no password on standard input"});
    auto db = hostsim::HostDatabase::open(path);
    if (!db.ok()) return fail(db.error());
    auto changed = kind == "signon" ? db.value()->set_signon_password(argv[4], password)
                                    : db.value()->set_app_password(argv[4], password);
    if (!changed.ok()) return fail(changed.error());
    // Here the call itself succeeded, but it found no such user to change.
    if (!changed.value()) return fail({0, std::string("no user ") + argv[4]});
    return 0;
  }
  if (command == "generate" && argc >= 4 && argc <= 6) {
    // Counts left off the command line keep the defaults of LargeDataSize.
    hostsim::LargeDataSize size;
    if (!parse_count(argv[3], size.records)) return usage();
    if (argc >= 5 && !parse_count(argv[4], size.source_lines)) return usage();
    if (argc == 6 && !parse_count(argv[5], size.wide_records)) return usage();
    auto db = hostsim::HostDatabase::open(path);
    if (!db.ok()) return fail(db.error());
    auto made = hostsim::generate_large_data(*db.value(), size);
    return made.ok() ? 0 : fail(made.error());
  }
  return usage();
}
