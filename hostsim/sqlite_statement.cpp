// Thin ownership wrappers over the SQLite C interface.
#include "hostsim/sqlite_statement.h"

#include <utility>

namespace hostsim {

// Ties SQLite statements and savepoints to object lifetime. A statement is prepared once, then
// bound, stepped and reset for the next run; if preparing fails it stays empty, binding does
// nothing and stepping reports misuse. A savepoint undoes its changes when it goes out of scope
// uncommitted.
Statement::Statement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  if (statement_) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before the
    // statement is stepped.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (statement_) sqlite3_bind_int64(statement_, index, value);
  return *this;
}

Statement& Statement::bind_null(int index) {
  if (statement_) sqlite3_bind_null(statement_, index);
  return *this;
}

int Statement::step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

bool Statement::run() {
  int rc;
  while ((rc = step()) == SQLITE_ROW) {
  }
  bool done = rc == SQLITE_DONE;
  // Done after a failure too, so the statement can take new values; the old bindings are cleared
  // to NULL.
  reset();
  return done;
}

void Statement::reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string_view Statement::text(int column) const {
  // The view points into SQLite's memory and holds only until the next step, reset or finalize.
  // NULL gives an empty view, as an empty string does; is_null() tells them apart.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

bool Statement::is_null(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

Savepoint::Savepoint(sqlite3* db) : db_(db) { active_ = execute_sql(db_, "SAVEPOINT host_change"); }

Savepoint::~Savepoint() {
  if (active_) {
    // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE has to follow to
    // remove it.
    execute_sql(db_, "ROLLBACK TO host_change");
    execute_sql(db_, "RELEASE host_change");
  }
}

bool Savepoint::commit() {
  if (!active_) return false;
  // Cleared first so that the destructor does not roll back again; as nested savepoints share one
  // name, that could hit an enclosing one.
  active_ = false;
  if (execute_sql(db_, "RELEASE host_change")) return true;
  execute_sql(db_, "ROLLBACK TO host_change");
  execute_sql(db_, "RELEASE host_change");
  return false;
}

bool execute_sql(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

}  // namespace hostsim
