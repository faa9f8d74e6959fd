// Opening and creating the host database, its scripts, and the password
// checks of the sign-on screens and the host application.
#include "hostsim/host_database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "dos/command.h"
#include "hostsim/ebcdic.h"
#include "hostsim/password_hash.h"
#include "hostsim/sqlite_statement.h"

namespace hostsim {
namespace {

// Opens or builds the SQLite database behind a HostDatabase and checks or replaces the passwords
// kept in it. Both ways in run the same connection setup; opening then tests for the views table
// and adds a column that older databases lack, while creating runs a whole script and removes the
// file again if that fails. The password methods share two helpers and differ only in the SQL they
// pass, so the sign-on users and the application users follow the same rules for case and blanks.
constexpr const char* DEMO_SCRIPT = "demo_host.sql";

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Tuning for a database that a person may look into while the host runs.
bool configure(sqlite3* db, bool in_memory) {
  // SQLite keeps this setting per connection and not in the file, so it has to be made on every
  // open.
  if (!execute_sql(db, "PRAGMA foreign_keys = ON")) return false;
  // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 5000);
  if (in_memory) return true;
  // With a write-ahead log, readers in another process do not block the host's writes. A database
  // in memory has no file for such a log and returns before this.
  return execute_sql(db, "PRAGMA journal_mode = WAL") && execute_sql(db, "PRAGMA synchronous = NORMAL");
}

// ok tells whether the file could be opened, so an empty file gives an empty text with ok true.
std::string read_text_file(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A database made before views had their open reply form gets the column,
// with every view in the plain form.
bool add_descriptor_prefix_column(sqlite3* db) {
  {
    // The inner block ends this query before ALTER TABLE changes the table it asks about.
    Statement column(db, "SELECT 1 FROM pragma_table_info('views') WHERE name = 'descriptor_prefix'");
    if (column.step() == SQLITE_ROW) return true;
  }
  // SQLite adds a NOT NULL column to a table only with a non-null default; here that also gives
  // existing views their value, 0.
  return execute_sql(db, "ALTER TABLE views ADD COLUMN descriptor_prefix INTEGER NOT NULL DEFAULT 0");
}

// An unknown user and a wrong password both give false, so the caller cannot tell them apart. The
// name is trimmed and put in upper case before the lookup, which therefore finds only names stored
// in upper case: "fvxuser " looks for "FVXUSER".
bool verify_user(sqlite3* db, const char* sql, std::string_view user, std::string_view password) {
  Statement query(db, sql);
  query.bind(1, upper(trim_right(user)));
  if (query.step() != SQLITE_ROW) return false;
  return verify_password(query.text(0), trim_right(password));
}

DbResult<bool> set_password(sqlite3* db, const char* sql, std::string_view user, std::string_view password,
                            std::uint32_t iterations) {
  Statement update(db, sql);
  // The password is trimmed here just as in verify_user; the two must stay alike, or a password
  // set with trailing blanks would never match.
  update.bind(1, make_password_hash(trim_right(password),
                                    iterations == 0 ? PASSWORD_HASH_ITERATIONS : iterations));
  update.bind(2, upper(trim_right(user)));
  if (!update.run()) return Error{0, std::string("setting a password: ") + sqlite3_errmsg(db)};
  // No changed row means that no user has this name, which is a false result and not an error.
  return sqlite3_changes(db) > 0;
}

}  // namespace

HostDatabase::~HostDatabase() { sqlite3_close_v2(db_); }

Error HostDatabase::failure(const std::string& what) const {
  return Error{0, what + ": " + sqlite3_errmsg(db_)};
}

DbResult<std::unique_ptr<HostDatabase>> HostDatabase::open(const std::string& path) {
  // Checked first so that a missing file is reported as ENOENT. ":memory:" passes, but its empty
  // database then fails the test for the views table.
  if (path != ":memory:" && !file_exists(path)) return Error{ENOENT, "no host database " + path};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Error error{0, "opening host database " + path + ": " + sqlite3_errmsg(db)};
    // SQLite usually hands out a connection even when opening fails, and it must still be closed,
    // after its message has been copied.
    sqlite3_close_v2(db);
    return error;
  }
  // From here on the unique_ptr owns the connection, and each early return closes it.
  std::unique_ptr<HostDatabase> database(new HostDatabase(db));
  if (!configure(db, path == ":memory:")) return database->failure("setting up " + path);
  {
    Statement check(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'views'");
    if (check.step() != SQLITE_ROW) return Error{0, path + " is not a host database"};
  }
  if (!add_descriptor_prefix_column(db)) return database->failure("updating " + path);
  return database;
}

DbResult<std::unique_ptr<HostDatabase>> HostDatabase::create(const std::string& path,
                                                             const std::string& script_path) {
  std::string script_file = script_path.empty() ? fvx::dos::find_data_file(DEMO_SCRIPT) : script_path;
  if (script_file.empty()) return Error{ENOENT, std::string("no ") + DEMO_SCRIPT + " in the data directories"};
  bool read_ok = false;
  // The script is read before the database file is made, so an unreadable script leaves nothing to
  // clean up.
  std::string script = read_text_file(script_file, read_ok);
  if (!read_ok) return Error{errno, "reading " + script_file};
  bool in_memory = path == ":memory:";
  if (!in_memory && file_exists(path)) return Error{EEXIST, "host database " + path + " exists already"};

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Error error{0, "creating host database " + path + ": " + sqlite3_errmsg(db)};
    sqlite3_close_v2(db);
    return error;
  }
  // Done before the script runs, so the file is already private when the hashes are written.
  if (!in_memory) ::chmod(path.c_str(), 0600);  // it holds the password hashes
  std::unique_ptr<HostDatabase> database(new HostDatabase(db));
  std::string message;
  if (!configure(db, in_memory) || !execute_sql(db, script.c_str(), &message)) {
    // The message is still empty when configure failed and the script never ran. The connection's
    // own text must be fetched before reset() closes it.
    if (message.empty()) message = sqlite3_errmsg(db);
    // Closes the connection before its files are removed. The whole database goes, because
    // statements ahead of the failing one may already have taken effect.
    database.reset();
    if (!in_memory) {
      ::unlink(path.c_str());
      ::unlink((path + "-wal").c_str());
      ::unlink((path + "-shm").c_str());
    }
    return Error{0, "running " + script_file + ": " + message};
  }
  return database;
}

DbResult<std::unique_ptr<HostDatabase>> HostDatabase::open_or_create(const std::string& path,
                                                                     const std::string& script_path) {
  // ":memory:" always goes to create(), since each such connection starts empty. For an existing
  // file script_path is not used.
  if (path != ":memory:" && file_exists(path)) return open(path);
  return create(path, script_path);
}

DbResult<bool> HostDatabase::execute_script(const std::string& sql) {
  std::string message;
  if (!execute_sql(db_, sql.c_str(), &message)) return Error{0, "running SQL: " + message};
  return true;
}

bool HostDatabase::check_signon_user(std::string_view user, std::string_view password) {
  return verify_user(db_, "SELECT password_hash FROM signon_users WHERE user_name = ?1", user, password);
}

bool HostDatabase::check_app_user(std::string_view user_id, std::string_view password) {
  return verify_user(db_, "SELECT password_hash FROM app_users WHERE user_id = ?1", user_id, password);
}

DbResult<bool> HostDatabase::set_signon_password(std::string_view user, std::string_view password) {
  return set_password(db_, "UPDATE signon_users SET password_hash = ?1 WHERE user_name = ?2", user, password, 0);
}

DbResult<bool> HostDatabase::set_app_password(std::string_view user_id, std::string_view password,
                                              std::uint32_t iterations) {
  return set_password(db_, "UPDATE app_users SET password_hash = ?1 WHERE user_id = ?2", user_id, password,
                      iterations);
}

}  // namespace hostsim
