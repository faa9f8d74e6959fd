// The emu5250 command itself: run, serve, the signals that end it, a
// second emulator, init and the usage message. Each test has its own PC
// memory image and working directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "dos/pc_memory_image.h"
#include "testing/emulator_fixture.h"

namespace emu {
namespace {

namespace fs = std::filesystem;

// Runs the emu5250 executable as a child process and judges it by its exit status, its output and
// whether the memory image file is left behind. CommandTest supplies the directory and the
// arguments, EmuProcess starts the child there, wait_resident() tells when it can be found in the
// image, and wait() collects it into a Finished. Children of one test share one image path and one
// output.txt, which each start truncates, so a test takes the output it checks before it starts
// the next child.
struct Finished {
  int status = -1;  // exit status, 128 + signal, -1 when it did not end in time
  std::string output;  // standard output and standard error
};

// An emu5250 process with FERROVEX_PCMEM at a private image.
class EmuProcess {
 public:
  // Arguments and paths are put together before the fork; the child only redirects, changes
  // directory and executes. It leaves by _exit(126) when that fails, so that it never runs on into
  // the test runner's own code or flushes its copied buffers.
  EmuProcess(const std::string& dir, const std::vector<std::string>& args) {
    const std::string out_path = dir + "/output.txt";
    std::vector<std::string> argv = {EMU5250_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    output_path_ = out_path;
    pid_ = fork();
    if (pid_ == 0) {
      int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      // Standard input is empty, so a command that reads it sees the end of file and cannot hang
      // on the terminal.
      int null_in = open("/dev/null", O_RDONLY);
      dup2(null_in, STDIN_FILENO);
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("FERROVEX_PCMEM", (dir + "/pcmem").c_str(), 1);
      // execv() takes pointers into the strings of argv and a null pointer as the end mark; argv
      // must not change after they are collected.
      std::vector<char*> p;
      for (auto& a : argv) p.push_back(a.data());
      p.push_back(nullptr);
      execv(p[0], p.data());
      _exit(126);
    }
  }
  // A test that an ASSERT leaves early still ends its child here. A failed fork leaves pid_ at -1,
  // and kill(-1) would reach every process the user may signal; after a successful wait() the
  // number may already belong to another process. Hence both conditions.
  ~EmuProcess() {
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Polls every 5 ms, because a blocking waitpid() could not keep the limit. On a timeout done_
  // stays false and the destructor kills the child; the output is read in either case, so a
  // failure message shows what was written so far.
  Finished wait(std::chrono::seconds limit = std::chrono::seconds(20)) {
    Finished f;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        // A child ended by SIGKILL (9) gives 137, as a shell would report it.
        f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(output_path_);
    std::stringstream text;
    text << in.rdbuf();
    f.output = text.str();
    return f;
  }

  void signal(int sig) { kill(pid_, sig); }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  std::string output_path_;
};

// True once an emulator is resident at the image (the vector is set).
bool wait_resident(const std::string& image, std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // The file may not exist yet, so each round opens it afresh. make_resident() sets this word
    // after the blocks are laid out, so a nonzero value means more than the mere existence of the
    // file.
    auto mapped = fvx::dos::PcMemoryImage::open_existing(image);
    if (mapped.ok() && mapped.value().memory().read16(fvx::dos::VECTOR_0D_SEGMENT_ADDRESS) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class CommandTest : public testing::Test {
 protected:
  CommandTest() : dir_(test::private_directory("work")), image_(dir_ + "/pcmem") {}
  ~CommandTest() override { fs::remove_all(dir_); }

  // The options come before `rest`, so that "--" and the command to run stay at the end of the
  // line.
  std::vector<std::string> serving(const std::string& sub, std::vector<std::string> rest = {}) {
    std::vector<std::string> args = {sub, "--database", dir_ + "/host.db"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
  }

  // dir_ must stay declared before image_, which is initialised from it. image_ has to name the
  // same path that EmuProcess puts into FERROVEX_PCMEM.
  std::string dir_;
  std::string image_;
};

TEST_F(CommandTest, RunGivesTheCommandTheImageAndEndsWithItsStatus) {
  // The shell ends with 7 only if the image is a regular file, has no set-group-ID bit and has
  // mode 600; otherwise it ends with 1. So the one status checks both the image and that the
  // command's status is handed on.
  EmuProcess emu(dir_, serving("run", {"--", "/bin/sh", "-c",
                                       "test -f \"$FERROVEX_PCMEM\" && test ! -g \"$FERROVEX_PCMEM\" && "
                                       "[ \"$(stat -c %a \"$FERROVEX_PCMEM\")\" = 600 ] && exit 7; exit 1"}));
  Finished f = emu.wait();
  EXPECT_EQ(f.status, 7) << f.output;
  EXPECT_FALSE(fs::exists(image_));
}

TEST_F(CommandTest, CommandKilledBySignalStillRemovesTheImage) {
  EmuProcess emu(dir_, serving("run", {"--", "/bin/sh", "-c", "kill -KILL $$"}));
  Finished f = emu.wait();
  // 137 would also come from an emulator that was itself killed; the removed image tells the two
  // apart.
  EXPECT_EQ(f.status, 128 + SIGKILL) << f.output;
  EXPECT_FALSE(fs::exists(image_));
}

TEST_F(CommandTest, UnknownCommandStartsNoEmulator) {
  EmuProcess emu(dir_, serving("run", {"--", "no-such-command-of-emu5250-tests"}));
  Finished f = emu.wait();
  EXPECT_EQ(f.status, 127);
  EXPECT_NE(f.output.find("command not found"), std::string::npos) << f.output;
  EXPECT_FALSE(fs::exists(image_));
}

TEST_F(CommandTest, TerminationSignalsEndServeAndRemoveTheImage) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    EmuProcess emu(dir_, serving("serve"));
    ASSERT_TRUE(wait_resident(image_));
    emu.signal(sig);
    Finished f = emu.wait();
    // Status 0 means the signal was handled: an emulator that died of SIGINT would give 130. The
    // image must also be gone before the next round, or wait_resident() could take the old one for
    // the new emulator's.
    EXPECT_EQ(f.status, 0) << f.output;
    EXPECT_FALSE(fs::exists(image_));
  }
}

TEST_F(CommandTest, RunPassesATerminationSignalToItsCommand) {
  // The shell makes this file once its trap is set. It runs a trap only between commands, so its
  // loop sleeps in short steps to answer the signal soon.
  const std::string trap_set = dir_ + "/trap-set";
  // The command ends with 5 only when the image is still there: the
  // emulator waits for it before removing the image.
  EmuProcess emu(dir_, serving("run", {"--", "/bin/sh", "-c",
                                       "trap '[ -e " + image_ + " ] && exit 5; exit 7' TERM; : > " + trap_set +
                                           "; while :; do sleep 0.02; done"}));
  ASSERT_TRUE(wait_resident(image_));
  // A signal before the shell has set its trap would simply end it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(trap_set) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(fs::exists(trap_set));
  emu.signal(SIGTERM);
  Finished f = emu.wait();
  EXPECT_EQ(f.status, 5) << f.output;
  EXPECT_FALSE(fs::exists(image_));
}

// The second signal is passed on as it is, so that the command can put
// its terminal back before it ends.
TEST_F(CommandTest, RunPassesTheSecondSignalAsItIs) {
  const std::string got = dir_ + "/got-";
  EmuProcess emu(dir_, serving("run", {"--", "/bin/sh", "-c",
                                       "n=0; trap 'n=$((n+1)); [ $n -ge 2 ] && exit 6; : > " + got +
                                           "$n' TERM; : > " + got + "0; while :; do sleep 0.02; done"}));
  ASSERT_TRUE(wait_resident(image_));
  // The file got-0 says the trap is set, got-1 that the first signal was counted. Waiting for each
  // mark matters because two pending SIGTERMs merge into one; with both delivered, n reaches 2 and
  // the shell ends with 6.
  for (int seen : {0, 1}) {
    const std::string mark = got + std::to_string(seen);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(mark) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(fs::exists(mark)) << mark;
    emu.signal(SIGTERM);
  }
  Finished f = emu.wait();
  EXPECT_EQ(f.status, 6) << f.output;
  EXPECT_FALSE(fs::exists(image_));
}

// FERROVEX_PCMEM names a file that is there already: the image a killed
// emulator left is taken over (and removed at the end), any other file is
// refused and left exactly as it was.
TEST_F(CommandTest, OnlyAStaleImageOfItsOwnIsTakenOver) {
  struct Case {
    const char* name;
    std::string bytes;
    fs::perms mode;
    bool taken_over;
  } const cases[] = {
      {"the user's notes", "notes of the user's\n", fs::perms(0644), false},
      {"a private file of another size", "private\n", fs::perms(0600), false},
      {"the image of a killed emulator", std::string(fvx::dos::PC_MEMORY_SIZE, '\x01'), fs::perms(0600), true},
  };
  // The first two cases have the wrong size, the first an open mode as well. The third has the
  // image's size and mode 0600, and its vector word reads 0x0101, as if an emulator were still
  // resident. Each round must leave the path free for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(image_, std::ios::binary) << c.bytes; }
    // Set explicitly, since the umask has a say in the mode of a newly created file.
    fs::permissions(image_, c.mode);
    EmuProcess emu(dir_, serving("run", {"--", "/bin/true"}));
    Finished f = emu.wait();
    if (c.taken_over) {
      EXPECT_EQ(f.status, 0) << f.output;
      EXPECT_FALSE(fs::exists(image_)) << "removed at the end like its own";
      continue;
    }
    EXPECT_EQ(f.status, 1) << f.output;
    EXPECT_NE(f.output.find("not an image of this emulator"), std::string::npos) << f.output;
    ASSERT_TRUE(fs::exists(image_)) << "neither truncated nor deleted";
    std::ifstream in(image_, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), c.bytes);
    EXPECT_EQ(fs::status(image_).permissions(), c.mode);
    fs::remove(image_);
  }
}

TEST_F(CommandTest, SecondEmulatorIsRefusedWhileTheFirstServes) {
  EmuProcess first(dir_, serving("serve"));
  ASSERT_TRUE(wait_resident(image_));
  fs::create_directories(dir_ + "/second");
  EmuProcess second(dir_, serving("run", {"--", "/bin/true"}));
  Finished refused = second.wait();
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("in use by another emulator"), std::string::npos) << refused.output;
  // The refused emulator must neither clear the vector nor remove the image that the first one
  // still serves.
  EXPECT_TRUE(wait_resident(image_, std::chrono::seconds(1)));
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait().status, 0);
  EXPECT_FALSE(fs::exists(image_));
}

TEST_F(CommandTest, InitCopiesTheShippedFilesAndKeepsExistingOnes) {
  const std::string target = dir_ + "/demo";
  EmuProcess init(dir_, {"init", target});
  Finished f = init.wait();
  ASSERT_EQ(f.status, 0) << f.output;
  for (const char* name : {"signon.36", "signon.38", "signon.400", "emu5250.cfs"}) {
    EXPECT_TRUE(fs::exists(target + "/" + name)) << name;
    std::ifstream shipped(test::data_file(name)), copied(target + "/" + name);
    std::stringstream a, b;
    a << shipped.rdbuf();
    b << copied.rdbuf();
    EXPECT_EQ(a.str(), b.str()) << name;
  }
  // The build file lies among the shipped files but is not one of them.
  EXPECT_FALSE(fs::exists(target + "/CMakeLists.txt"));
  // Every shipped file is there; transfer specifications hold sign-on values.
  for (const auto& entry : fs::directory_iterator(fs::path(test::data_file("")))) {
    const std::string name = entry.path().filename().string();
    if (name == "CMakeLists.txt") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(target + "/" + name));
    const auto mode = fs::status(target + "/" + name).permissions();
    // The length test keeps size() - 4 from wrapping below zero for short names. "demo.xfr" has 8
    // characters, and its last 4 are compared.
    const bool secret = name.size() > 4 && name.substr(name.size() - 4) == ".xfr";
    // Only the group and other bits count: 0600 leaves none, 0644 leaves read for both.
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all),
              secret ? fs::perms::none : (fs::perms::group_read | fs::perms::others_read));
  }
  { std::ofstream(target + "/signon.400") << "AS/400 edited\n"; }
  EmuProcess again(dir_, {"init", target});
  f = again.wait();
  ASSERT_EQ(f.status, 0) << f.output;
  std::ifstream edited(target + "/signon.400");
  std::string first_line;
  std::getline(edited, first_line);
  EXPECT_EQ(first_line, "AS/400 edited");
}

// Three kinds of ending: 0 for help, 2 for a bad command line, 1 when no emulator is there to
// show. The bad "serve" must fail before it creates an image.
TEST_F(CommandTest, HelpAndBadCommandLines) {
  EmuProcess help(dir_, {"--help"});
  Finished f = help.wait();
  EXPECT_EQ(f.status, 0);
  EXPECT_NE(f.output.find("usage: emu5250 run"), std::string::npos);
  EmuProcess bad(dir_, {"serve", "--sessions", "telex"});
  f = bad.wait();
  EXPECT_EQ(f.status, 2);
  EXPECT_NE(f.output.find("--sessions needs"), std::string::npos);
  EXPECT_FALSE(fs::exists(image_));
  EmuProcess nobody(dir_, {"show", "1"});
  f = nobody.wait();
  EXPECT_EQ(f.status, 1);
  EXPECT_NE(f.output.find("no emulator resident"), std::string::npos);
}

}  // namespace
}  // namespace emu
