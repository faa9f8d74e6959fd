/*
 * Builds and runs /bin/sh command lines, either for their exit code alone or for their output as
 * well.
 */
#include "e2e/shell.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace fvx::test {

// A quote cannot stand inside single quotes, so each one closes them, adds an escaped quote and
// opens them again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

int run_shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // The raw status also encodes signals; WEXITSTATUS has a meaning only when WIFEXITED holds.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string command_output(const std::string& command, int* exit_code) {
  std::string out;
  if (exit_code != nullptr) *exit_code = -1;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  // Reading to the end before pclose keeps the command from blocking on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (exit_code != nullptr && status != -1 && WIFEXITED(status)) *exit_code = WEXITSTATUS(status);
  return out;
}

}  // namespace fvx::test
