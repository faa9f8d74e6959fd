// The program entry headless: start-up failures with their exit codes, the
// batch switch, the interactive shell's end and the hot keys.
#include "app/entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "host/view_record.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "testing/fake_emulator.h"
#include "testing/temp_dir.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace fvx {
namespace {

class EntryTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_session_state();
    setenv("FERROVEX_PCMEM", "/nonexistent/ferrovex-pcmem", 1);
    tk::force_backend(tk::BackendChoice::Headless);
    write_startup_files();
  }
  // The start-up configuration the program reads in its working directory.
  static void write_startup_files() {
    std::ofstream("signon.dat") << "AS/400\n\"Sign On\"\n\"SIGNOFF\"\n";
    std::ofstream("scancode.tbl", std::ios::binary) << std::string(256, '\x0F');
  }
  void TearDown() override {
    tk::force_backend(tk::BackendChoice::Automatic);
    unsetenv("FERROVEX_PCMEM");
    reset_session_state();
  }

  test::ScopedWorkingDirectory dir;

  // Runs the program on these keys; its exit code, and stderr in `err`.
  int run(std::vector<int> keys, std::string& err, int argc = 1) {
    for (int k : keys) tk::push_keys({k});
    const char* args[] = {"ferrovex", "/Bjobs.lst"};
    testing::internal::CaptureStderr();
    int code = program_main(argc, args);
    err = testing::internal::GetCapturedStderr();
    return code;
  }
};

TEST_F(EntryTest, NoEmulatorEndsWithCodeOne) {
  const char* args[] = {"ferrovex"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(program_main(1, args), EXIT_STARTUP_FAILED);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Emulation Not Running"), std::string::npos);
}

TEST_F(EntryTest, FailedStartUpConfigurationEndsWithCodeOneBeforeTheEmulator) {
  std::remove("signon.dat");
  std::string err;
  // ESC in the list of system types: no "signon.dat", so no start.
  EXPECT_EQ(run({tk::K_ESC}, err), EXIT_STARTUP_FAILED);
  EXPECT_NE(err.find("Error 2 Opening File SIGNON.DAT"), std::string::npos);
  EXPECT_NE(err.find("Program Initialization Error"), std::string::npos);
  EXPECT_EQ(err.find("Emulation Not Running"), std::string::npos);
}

TEST_F(EntryTest, NoEmulatorBoxOffersHelpTopic75) {
  std::string err;
  EXPECT_EQ(run({tk::K_F1}, err), EXIT_STARTUP_FAILED);
  // F1 in the box showed the help for a missing emulator.
  EXPECT_NE(err.find("Help: Emulation Not Running"), std::string::npos);
  EXPECT_NE(err.find("emu5250 run -- ferrovex"), std::string::npos);
}

// The start-up's and a batch run's boxes have help too: their own topic, or
// the one of the step they come from.
TEST_F(EntryTest, StartUpAndBatchBoxesOfferHelp) {
  test::FakeEmulator without_display({false});
  test::FakeEmulator with_display({true});
  struct Case {
    const char* name;
    std::function<void()> setup;
    int argc;
    std::vector<int> keys;
    std::vector<std::string> box_then_help;
  } cases[] = {
      {"no signon.dat and none chosen", [] { std::remove("signon.dat"); }, 1,
       {tk::K_ESC, tk::K_F1, tk::K_ESC, tk::K_ESC, tk::K_F1},
       {"Error 2 Opening File SIGNON.DAT\nHelp: Starting Ferrovex\n",
        "Program Initialization Error\nHelp: Starting Ferrovex\n"}},
      {"no display session", [&] { without_display.install(); }, 1, {tk::K_F1},
       {"No Active Display Sessions Running\nHelp: No Active Display Sessions Running\n"}},
      {"a batch whose list is missing", [&] { with_display.install(); }, 2, {tk::K_F1},
       {"Error 2 Opening File jobs.lst\nHelp: Batch Run\n"}},
  };
  for (const auto& c : cases) {
    write_startup_files();
    c.setup();
    std::string err;
    run(c.keys, err, c.argc);
    for (const auto& expected : c.box_then_help) EXPECT_NE(err.find(expected), std::string::npos) << c.name << "\n" << err;
  }
}

TEST_F(EntryTest, OnlyNonDisplaySessionsEndsWithCodeTwoAlsoInBatch) {
  test::FakeEmulator emu({false, false});
  for (int argc : {1, 2}) {
    emu.install();
    const char* args[] = {"ferrovex", "/Bjobs.lst"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(program_main(argc, args), EXIT_NO_DISPLAY_SESSION);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No Active Display Sessions Running"),
              std::string::npos);
  }
}

TEST_F(EntryTest, InteractiveShellEndsWithCodeZeroAfterTheExitQuestion) {
  test::FakeEmulator emu({true});
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"escape, yes", {tk::K_ESC, tk::K_ENTER}},
      {"exit item, no, then yes", {tk::K_LEFT, tk::K_ENTER, 'n', tk::K_ESC, 'y'}},
      {"no keys at all (a script without a terminal)", {}},
  };
  for (const auto& c : cases) {
    emu.install();
    std::string err;
    EXPECT_EQ(run(c.keys, err), EXIT_NORMAL) << c.name;
    EXPECT_EQ(err, "") << c.name;
  }
}

TEST_F(EntryTest, TheEndOfTheShellReleasesTheGlobalBuffers) {
  test::FakeEmulator emu({true});
  emu.install();
  current_view_record = std::make_unique<ViewRecord>();
  current_criteria.resize(2);
  std::string err;
  EXPECT_EQ(run({tk::K_ESC, tk::K_ENTER}, err), EXIT_NORMAL);
  EXPECT_EQ(current_view_record, nullptr);
  EXPECT_TRUE(current_criteria.empty());
  EXPECT_EQ(current_criteria.capacity(), 0u);
}

TEST_F(EntryTest, BatchSwitchEndsWithTheRunnersResult) {
  test::FakeEmulator emu({true});
  emu.install();
  std::string err;
  EXPECT_EQ(run({}, err, 2), -1) << "no list file: 255 at the shell";
  EXPECT_NE(err.find("Error 2 Opening File jobs.lst"), std::string::npos);

  std::ofstream("jobs.lst") << "\r\n";
  emu.install();
  EXPECT_EQ(run({}, err, 2), 0);
  struct stat st {};
  EXPECT_EQ(stat("ferrovex.log", &st), 0) << "the run log of an empty list";
}

// Hot keys run their command in the current directory; the pager and the
// shell are stand-in scripts that leave a trace.
class HotKeyTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    char pattern[] = "/tmp/ferrovex-hotkeys-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(getcwd(old_cwd_, sizeof old_cwd_), old_cwd_);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    write_startup_files();
    write_script("pager.sh", "#!/bin/sh\ncat >> " + dir_ + "/paged.txt\n");
    write_script("shell.sh", "#!/bin/sh\necho shell >> " + dir_ + "/shell.txt\n");
    setenv("PAGER", (dir_ + "/pager.sh").c_str(), 1);
    setenv("SHELL", (dir_ + "/shell.sh").c_str(), 1);
    std::ofstream("errors.txt") << "an error line\n";
    std::ofstream("ferrovex.log") << "a log line\n";
    emu_.install();
  }
  void TearDown() override {
    unsetenv("PAGER");
    unsetenv("SHELL");
    EXPECT_EQ(chdir(old_cwd_), 0);
    std::system(("rm -rf " + dir_).c_str());
    EntryTest::TearDown();
  }
  void write_script(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name) << text;
    chmod((dir_ + "/" + name).c_str(), 0700);
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  test::FakeEmulator emu_{{true}};
  std::string dir_;
  char old_cwd_[4096] = {};
};

TEST_F(HotKeyTest, PagerKeysShowTheirFileAndWaitForAKey) {
  std::string err;
  // F9's wait takes the ENTER; had it not waited, ENTER would open "Log On".
  EXPECT_EQ(run({tk::K_F9, tk::K_ENTER, tk::K_F10, tk::K_ENTER, tk::K_ESC, tk::K_ENTER}, err), EXIT_NORMAL);
  EXPECT_EQ(read("paged.txt"), "an error line\na log line\n");
  EXPECT_EQ(err, "Press any key to return to Ferrovex\nPress any key to return to Ferrovex\n");
}

// Without its file a pager key says so, asks for the key and takes it: no
// empty screen that waits without a word.
TEST_F(HotKeyTest, APagerKeyWithoutItsFileSaysWhyAndAsksForAKey) {
  struct Case {
    int key;
    const char* file;
  } cases[] = {{tk::K_F9, "errors.txt"}, {tk::K_F10, "ferrovex.log"}};
  for (const auto& c : cases) {
    ASSERT_EQ(std::remove(c.file), 0) << c.file;
    emu_.install();
    std::string err;
    // The wait takes the ENTER; had it not waited, ENTER would open "Log On".
    EXPECT_EQ(run({c.key, tk::K_ENTER, tk::K_ESC, tk::K_ENTER}, err), EXIT_NORMAL) << c.file;
    EXPECT_EQ(err, std::string(c.file) + ": No such file or directory\nPress any key to return to Ferrovex\n");
    EXPECT_EQ(read("paged.txt"), "") << "the pager was not started for " << c.file;
  }
}

TEST_F(HotKeyTest, ShellKeyRunsTheShellWithoutWaiting) {
  std::string err;
  // ENTER opens the log-on form, ESC its exit list, ENTER "Log On", which
  // wants the Ferrovex ID first.
  EXPECT_EQ(run({tk::K_F8, tk::K_ENTER, tk::K_ESC, tk::K_ENTER}, err), EXIT_NORMAL);
  EXPECT_EQ(read("shell.txt"), "shell\n");
  EXPECT_NE(err.find("Ferrovex ID and Password MUST be specified."), std::string::npos);  // ENTER reached the bar
}

TEST_F(HotKeyTest, AltF10AsksAndEndsAtOnceWithCodeZero) {
  std::string err;
  // Inside the log-on form: no keeps the program, then yes ends it there.
  EXPECT_EXIT(
      {
        tk::push_keys({tk::K_ENTER, tk::K_ALT_F10, 'y'});
        const char* args[] = {"ferrovex"};
        program_main(1, args);
        std::exit(99);  // not reached when Alt-F10 ended the program
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(run({tk::K_ALT_F10, 'n', tk::K_ESC, tk::K_ENTER}, err), EXIT_NORMAL);
}

}  // namespace
}  // namespace fvx
