// Running the spreadsheet program over test files and reading what it shows.
#include "testing/sheets_peer_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dos/files.h"

extern char** environ;

namespace fvx::sheets_testing {

namespace fs = std::filesystem;

namespace {

// The cells of a CSV file as ssconvert writes it (quotes around cells that
// need them, doubled quotes inside).
Rows read_csv(const std::string& path) {
  // A file that cannot be read gives no rows, the same as an empty one.
  auto bytes = dos::read_whole_file(path);
  Rows rows;
  if (!bytes.ok()) return rows;
  std::string text(bytes.value().begin(), bytes.value().end());
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // A doubled quote stands for one, and ++i skips its second half: "a""b" becomes a"b. Commas
      // and line ends inside quotes are plain text.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\n') {
      // An empty line therefore becomes a row of one empty cell, which as_seen_by_peer later
      // removes.
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  return rows;
}

// The whole text must be consumed, so "12a" is a label. Empty text is refused first, because
// strtod would stop at its end and pass the check.
bool is_number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace

bool ssconvert_installed() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The <= lets an empty last entry be looked at too; an empty entry yields the bare name, which
  // means the current directory.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / "ssconvert";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool ssconvert(const std::string& in, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These redirections apply to the child alone; the test's own output streams stay as they are.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"ssconvert", in, out};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn. The
  // list has to end in a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "ssconvert", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without a started child there is nothing to wait for.
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A file left at `out` by an earlier run would also satisfy the last check, which is why
  // as_seen_by_peer removes its CSV file first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(out);
}

Rows as_seen_by_peer(const std::string& file) {
  std::string csv = file + ".csv";
  std::remove(csv.c_str());
  EXPECT_TRUE(ssconvert(file, csv)) << file;
  Rows rows = read_csv(csv);
  // Rows with nothing but empty cells go wherever they stand, so later row numbers count only the
  // rows kept.
  std::erase_if(rows, [](const auto& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
  });
  return rows;
}

testing::AssertionResult same_cells(const Rows& actual, const Rows& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " rows, expected " << expected.size();
  }
  for (std::size_t r = 0; r < actual.size(); ++r) {
    if (actual[r].size() != expected[r].size()) {
      return testing::AssertionFailure() << "row " << r << " has " << actual[r].size() << " cells";
    }
    for (std::size_t c = 0; c < actual[r].size(); ++c) {
      double a = 0;
      double e = 0;
      // Both cells must read as numbers to be compared by value; if either does not, the texts
      // must be equal.
      bool numbers = is_number(expected[r][c], e) && is_number(actual[r][c], a);
      // The tolerance is relative above 1 and absolute below: about 1e-7 for 99999.99, and 1e-12
      // for 0.5.
      bool same = numbers ? std::fabs(a - e) <= 1e-12 * std::max(1.0, std::fabs(e)) : actual[r][c] == expected[r][c];
      if (!same) {
        return testing::AssertionFailure() << "row " << r << " cell " << c << ": \"" << actual[r][c]
                                             << "\", expected \"" << expected[r][c] << "\"";
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace fvx::sheets_testing
