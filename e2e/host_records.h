// What a run left on the simulated host: the records of a member, or the
// rows of any of the tests' own queries, read from the host database with
// the sqlite3 program (which CI installs); and the tests' own changes of it.
#pragma once

#include <optional>
#include <string>

namespace fvx::test {

// The stored values of MEMBER's records in record order, one line each
// ("[2001,\"NAME\",...]"); nullopt when sqlite3 could not read DATABASE.
// Member names are the tests' own: letters and digits only.
std::optional<std::string> member_records(const std::string& database, const std::string& member);

// The rows of a test's own query, one line each with "|" between columns;
// nullopt when sqlite3 could not read DATABASE or refused the query.
std::optional<std::string> host_query(const std::string& database, const std::string& query);

// A test's own change of the host behind the program's back (a file added
// on the host); true when sqlite3 carried it out.
bool host_change(const std::string& database, const std::string& statement);

}  // namespace fvx::test
