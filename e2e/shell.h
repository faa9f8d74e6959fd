// Shell command lines of the end-to-end tests and benchmarks: quoting, the
// exit code of a line, and what a line writes on its standard output. The
// lines are the tests' own; nothing from outside reaches them unquoted.
#pragma once

#include <string>

namespace fvx::test {

// TEXT in single quotes, safe as one word of a shell command line.
std::string shell_quoted(const std::string& text);

// Runs the line with /bin/sh; its exit code, or -1 when it did not exit
// (killed by a signal, or the shell could not be started).
int run_shell(const std::string& command);

// What the line writes on its standard output (empty when it cannot start);
// its exit code goes to `exit_code` when given (-1 as for run_shell).
std::string command_output(const std::string& command, int* exit_code = nullptr);

}  // namespace fvx::test
