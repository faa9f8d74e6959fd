// The emulator's command line: session lists, system types, faults,
// viewers, init and the refused forms.
#include "emu5250/options.h"

#include <gtest/gtest.h>

namespace emu {
namespace {

using hostsim::SystemType;

// Checks parse_command_line through tables of word lists, each with the result it must give or the
// mark that it is refused. The helper here turns a parsed session list into a short text such as
// "d3,p,d3", so that a whole list is compared in one expectation. Accepted lines are then checked
// field by field, while refused ones are checked for ok being false and, in the session table, for
// an error text too.
std::string kinds(const EmulatorSetup& setup) {
  std::string out;
  for (const auto& s : setup.sessions) {
    if (!out.empty()) out += ",";
    // The conditional takes the whole right side, so the system number is added to displays only;
    // a printer is a bare "p" and its system goes unchecked.
    out += s.kind == SessionKind::Printer ? "p" : "d" + std::to_string(static_cast<int>(s.system));
  }
  return out;
}

// A system named on a display wins over --system, which fills in for displays without one:
// --system=38 with "display,display:400,printer" gives "d2,d3,p". Seven sessions are accepted and
// eight refused, as are an empty list, an empty last entry and a system on a printer.
TEST(OptionsTest, SessionListsAndSystemTypes) {
  struct Case {
    std::vector<std::string> args;
    const char* sessions;  // nullptr: refused
  } cases[] = {
      {{"serve"}, "d3,p,d3"},
      {{"serve", "--system", "36"}, "d1,p,d1"},
      {{"serve", "--system=38", "--sessions", "display,display:400,printer"}, "d2,d3,p"},
      {{"serve", "--sessions=display:36,display:38,d:400"}, "d1,d2,d3"},
      {{"serve", "--sessions", "printer"}, "p"},
      {{"serve", "--sessions", "d,d,d,d,d,d,d"}, "d3,d3,d3,d3,d3,d3,d3"},
      {{"serve", "--sessions", "d,d,d,d,d,d,d,d"}, nullptr},
      {{"serve", "--sessions", ""}, nullptr},
      {{"serve", "--sessions", "display,"}, nullptr},
      {{"serve", "--sessions", "display:37"}, nullptr},
      {{"serve", "--sessions", "printer:36"}, nullptr},
      {{"serve", "--system", "400x"}, nullptr},
      {{"serve", "--sessions"}, nullptr},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed = parse_command_line(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    // An assertion, not an expectation: the first case with the wrong outcome ends the test, and
    // the scoped trace names its words.
    ASSERT_EQ(parsed.ok, c.sessions != nullptr) << parsed.error;
    if (c.sessions != nullptr) EXPECT_EQ(kinds(parsed.line.setup), c.sessions);
    else EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(OptionsTest, RunTakesEverythingBehindTheDashesAsTheCommand) {
  ParsedCommandLine parsed =
      parse_command_line({"run", "--database", "my.db", "--", "ferrovex", "/BLIST", "--sessions", "x"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.line.subcommand, Subcommand::Run);
  EXPECT_EQ(parsed.line.database_path, "my.db");
  EXPECT_EQ(parsed.line.command, (std::vector<std::string>{"ferrovex", "/BLIST", "--sessions", "x"}));
  // The "--sessions" behind the dashes belongs to the command, so the session list is still the
  // default one.
  EXPECT_EQ(kinds(parsed.line.setup), "d3,p,d3");
  // The dashes need a program behind them, run needs the dashes, and serve takes no command.
  EXPECT_FALSE(parse_command_line({"run", "--"}).ok);
  EXPECT_FALSE(parse_command_line({"run", "ferrovex"}).ok);
  EXPECT_FALSE(parse_command_line({"serve", "--", "ferrovex"}).ok);
}

TEST(OptionsTest, FaultsLatencyAndTrace) {
  // Values come both as the next word and behind "=". A fault is a request code and a count, the
  // code in hex or decimal: "0x84:2" gives code 0x84 and count 2.
  ParsedCommandLine parsed = parse_command_line({"serve", "--latency", "250", "--trace=t.txt", "--error-reply",
                                                 "0x84:2", "--no-answer", "240:1", "--drop=0xF0:7"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const hostsim::HostFaults& f = parsed.line.faults;
  EXPECT_EQ(f.latency_ms, 250);
  EXPECT_EQ(parsed.line.setup.trace_path, "t.txt");
  EXPECT_EQ(f.error_request_code, 0x84);
  EXPECT_EQ(f.error_on_nth, 2);
  EXPECT_EQ(f.silent_request_code, 240);
  EXPECT_EQ(f.silent_on_nth, 1);
  EXPECT_EQ(f.drop_request_code, 0xF0);
  EXPECT_EQ(f.drop_on_nth, 7);
  // Among the refused forms are a code without a count, a code above one byte (0x100), a count of
  // 0 and a count without a code.
  for (std::vector<std::string> bad : {std::vector<std::string>{"serve", "--latency", "-1"},
                                       {"serve", "--latency", "fast"},
                                       {"serve", "--drop", "0xF0"},
                                       {"serve", "--drop", "0x100:1"},
                                       {"serve", "--drop", "0xF0:0"},
                                       {"serve", "--error-reply", ":3"},
                                       {"serve", "--trace", ""},
                                       {"serve", "--bogus"}}) {
    // "--bogus" has no third word, hence the size check before bad[2] is printed.
    EXPECT_FALSE(parse_command_line(bad).ok) << bad[1] << " " << (bad.size() > 2 ? bad[2] : "");
  }
}

TEST(OptionsTest, ViewersInitAndHelp) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Subcommand subcommand;
    int session;
  } cases[] = {
      {{"show", "1"}, true, Subcommand::Show, 1},
      {{"attach", "7"}, true, Subcommand::Attach, 7},
      {{"attach", "8"}, false, Subcommand::Attach, 0},
      {{"show", "0"}, false, Subcommand::Show, 0},
      {{"show"}, false, Subcommand::Show, 0},
      {{"show", "1", "2"}, false, Subcommand::Show, 0},
      {{"--help"}, true, Subcommand::Help, 0},
      {{"-h"}, true, Subcommand::Help, 0},
      {{}, false, Subcommand::Help, 0},
      {{"start"}, false, Subcommand::Help, 0},
      {{"init", "demo"}, true, Subcommand::Init, 0},
      {{"init"}, false, Subcommand::Init, 0},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed = parse_command_line(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    ASSERT_EQ(parsed.ok, c.ok) << parsed.error;
    // For a refused line the subcommand and session columns are only placeholders and are not
    // compared.
    if (!c.ok) continue;
    EXPECT_EQ(parsed.line.subcommand, c.subcommand);
    EXPECT_EQ(parsed.line.session, c.session);
  }
  // The table has no column for the directory, so it is checked here.
  EXPECT_EQ(parse_command_line({"init", "demo"}).line.directory, "demo");
}

}  // namespace
}  // namespace emu
