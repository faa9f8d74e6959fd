// The three command lines of the program, run without a shell: the copy in
// process, the pager and the user's shell as children.
#include "dos/command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>

#include "dos/files.h"

#ifndef FERROVEX_DATA_DIR
#define FERROVEX_DATA_DIR ""
#endif

namespace fvx::dos {

namespace {

std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int copy_file(const std::string& from, const std::string& to) {
  std::string source = file_exists(from) ? from : find_data_file(from);
  if (source.empty()) return 1;
  auto bytes = read_whole_file(source);
  if (!bytes.ok()) return 1;
  auto out = File::open(to, OpenMode::Create);
  if (!out.ok()) return 1;
  if (!out.value().write_all(bytes.value())) return 1;
  return out.value().close() == 0 ? 0 : 1;
}

// Runs argv as a child, optionally with standard input from a file, and
// waits for it. What cannot be run is said on standard error, as a command
// interpreter would, so that the user does not look at an empty screen.
int run_child(const std::vector<std::string>& argv, const std::string& input_file) {
  if (argv.empty()) return -1;
  int input_fd = -1;
  if (!input_file.empty()) {
    input_fd = open(input_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (input_fd < 0) {
      std::fprintf(stderr, "%s: %s\n", input_file.c_str(), std::strerror(errno));
      return 1;
    }
  }
  pid_t pid = fork();
  if (pid < 0) {
    if (input_fd >= 0) close(input_fd);
    return -1;
  }
  if (pid == 0) {
    if (input_fd >= 0) dup2(input_fd, STDIN_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "%s: %s\n", args[0], std::strerror(errno));
    _exit(127);
  }
  if (input_fd >= 0) close(input_fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string env_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::vector<std::string> data_directories() {
  std::vector<std::string> dirs;
  // A program finds its files beside itself, wherever it was installed or
  // unpacked; a build tree holds share/ferrovex as a link to the source
  // tree's data/, so its programs take the same road. Nothing of the tree a
  // program was built in is compiled into it.
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string path(exe, static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    if (slash != std::string::npos) {
      std::string installed = path.substr(0, slash) + "/../share/ferrovex";
      if (file_exists(installed)) dirs.push_back(installed);
    }
  }
  if (*FERROVEX_DATA_DIR != '\0') dirs.emplace_back(FERROVEX_DATA_DIR);
  return dirs;
}

std::string find_data_file(const std::string& name) {
  if (name.find('/') != std::string::npos) return "";
  for (const auto& dir : data_directories()) {
    std::string path = dir + "/" + name;
    if (file_exists(path)) return path;
  }
  return "";
}

int run_command_line(const std::string& line) {
  auto words = split_words(line);
  if (words.size() == 4 && words[0] == "copy" && words[3] == ">NUL") {
    return copy_file(words[1], words[2]);
  }
  if (words.size() == 3 && words[0] == "more" && words[1] == "<") {
    // The caller waits for a key afterwards, so the default pager leaves at
    // the end of the file instead of waiting there too.
    // $PAGER may carry options ("less -R"); its words are the pager's
    // arguments as they stand, nothing is expanded.
    auto pager = split_words(env_or("PAGER", ""));
    if (pager.empty()) pager = {"more", "-e"};
    return run_child(pager, words[2]);
  }
  if (words.size() == 1 && words[0] == "command") {
    return run_child({env_or("SHELL", "/bin/sh")}, "");
  }
  return -1;
}

}  // namespace fvx::dos
