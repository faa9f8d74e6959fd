// The host database's member records as the end-to-end tests compare them.
#include "e2e/host_records.h"

#include <algorithm>
#include <cctype>

#include "e2e/shell.h"

namespace fvx::test {

std::optional<std::string> member_records(const std::string& database, const std::string& member) {
  // The name goes into the query's text: nothing but letters and digits.
  if (member.empty() ||
      !std::all_of(member.begin(), member.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) {
    return std::nullopt;
  }
  return host_query(database, "SELECT vals FROM member_records WHERE member = '" + member + "' ORDER BY record_no");
}

std::optional<std::string> host_query(const std::string& database, const std::string& query) {
  int code = -1;
  std::string rows =
      command_output("sqlite3 -batch -readonly " + shell_quoted(database) + " " + shell_quoted(query), &code);
  if (code != 0) return std::nullopt;
  return rows;
}

bool host_change(const std::string& database, const std::string& statement) {
  return run_shell("sqlite3 -batch " + shell_quoted(database) + " " + shell_quoted(statement)) == 0;
}

}  // namespace fvx::test
