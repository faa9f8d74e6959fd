// A prepared SQLite statement and a savepoint, owned the RAII way. Values
// always go in through bind(); no SQL text is ever built from data.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace hostsim {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;

  bool ok() const { return statement_ != nullptr; }
  // 1-based parameter indexes, as SQLite counts them.
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t value);
  Statement& bind_null(int index);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Steps to the end; true when that worked.
  bool run();
  // Ready to run again with new values.
  void reset();

  std::string_view text(int column) const;
  std::int64_t integer(int column) const;
  bool is_null(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// A savepoint: released by commit(), rolled back when it ends without one.
// Savepoints nest, so a caller may wrap several in one of its own.
class Savepoint {
 public:
  explicit Savepoint(sqlite3* db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  bool ok() const { return active_; }
  bool commit();

 private:
  sqlite3* db_;
  bool active_ = false;
};

// Runs SQL text without results (schema scripts, pragmas).
bool execute_sql(sqlite3* db, const char* sql, std::string* error = nullptr);

}  // namespace hostsim
