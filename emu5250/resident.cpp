// Signals, the command's lookup and the child run beside the emulator.
#include "emu5250/resident.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

// Keeps the emulator in the foreground, either waiting for a signal or running a command beside
// it. Termination signals are not handled by handlers: they are blocked first and then taken one
// at a time with sigwaitinfo by the two waiting functions. Blocking must therefore come before
// either wait and before other threads start. The mask saved at that point is given back to the
// child, which also gets the path of the image in its environment.
extern char** environ;

namespace emu {

namespace {

sigset_t termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  // Not a termination signal, but it must be in the set so that the wait in run_beside wakes when
  // the command ends.
  sigaddset(&set, SIGCHLD);
  return set;
}

sigset_t mask_before_blocking;

bool executable_file(const std::string& path) {
  struct stat st {};
  // The regular file check matters because a directory usually passes X_OK as well.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The child's environment: ours with FERROVEX_PCMEM replaced.
std::vector<std::string> child_environment(const std::string& image_path) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The 15 characters include the "=", so a variable whose name merely begins the same way is
    // kept.
    if (std::strncmp(*e, "FERROVEX_PCMEM=", 15) != 0) env.emplace_back(*e);
  }
  env.push_back("FERROVEX_PCMEM=" + image_path);
  return env;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until execve;
// the null at the end is the terminator it requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

int exit_status_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // The shell's convention: a command ended by SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

void block_termination_signals() {
  sigset_t set = termination_signals();
  pthread_sigmask(SIG_BLOCK, &set, &mask_before_blocking);
}

std::optional<std::string> find_command(const std::string& command, const std::string& self_path) {
  if (command.empty()) return std::nullopt;
  if (command.find('/') != std::string::npos) {
    return executable_file(command) ? std::optional<std::string>(command) : std::nullopt;
  }
  std::vector<std::string> candidates;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0;;) {
    const auto colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty part of PATH means the current directory: "/bin:" yields "/bin" and then ".".
    candidates.push_back((dir.empty() ? "." : dir) + "/" + command);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (!self_path.empty()) {
    const std::filesystem::path self_dir = std::filesystem::path(self_path).parent_path();
    candidates.push_back((self_dir / command).string());
    candidates.push_back((self_dir / ".." / "app" / command).string());
  }
  for (const auto& candidate : candidates) {
    if (executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

int serve_until_signal() {
  const sigset_t set = termination_signals();
  for (;;) {
    siginfo_t info{};
    const int sig = sigwaitinfo(&set, &info);
    // SIGCHLD and a failed wait fall through to another round.
    if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP) return 0;
  }
}

int run_beside(const std::string& executable, const std::vector<std::string>& argv, const std::string& image_path) {
  // Everything the child needs is made before fork: between fork and exec
  // a process with threads may only make async-signal-safe calls.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = child_environment(image_path);
  std::vector<char*> arg_pointers = pointers(args);
  std::vector<char*> env_pointers = pointers(env);
  const std::string exec_failed = "emu5250: cannot run " + executable + "\n";

  const pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    // The signal mask survives execve, so without this the command would start with its
    // termination signals blocked.
    pthread_sigmask(SIG_SETMASK, &mask_before_blocking, nullptr);
    execve(executable.c_str(), arg_pointers.data(), env_pointers.data());
    ssize_t ignored = write(STDERR_FILENO, exec_failed.data(), exec_failed.size());
    (void)ignored;
    // Leaves without the exit handlers and stdio flushing that belong to the parent.
    _exit(127);
  }
  const sigset_t set = termination_signals();
  int signals_passed = 0;
  for (;;) {
    int status = 0;
    // Looked at before each wait. A child that ends between this call and sigwaitinfo is not
    // missed, since its blocked SIGCHLD stays pending.
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return exit_status_of(status);
    siginfo_t info{};
    const int sig = sigwaitinfo(&set, &info);
    if (sig != SIGINT && sig != SIGTERM && sig != SIGHUP) continue;
    // The terminal signals its whole foreground group: a command in ours
    // has the signal already.
    if (info.si_code == SI_KERNEL && getpgid(child) == getpgrp()) continue;
    // The command ends in order on the first, at once on the second; one
    // that still will not end is killed.
    kill(child, signals_passed < 2 ? sig : SIGKILL);
    // Counts only signals passed on here; those the terminal delivered to the command itself do
    // not bring the kill closer.
    ++signals_passed;
  }
}

}  // namespace emu
