// The emulator's command line parser and its usage text.
#include "emu5250/options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace emu {

namespace {

using hostsim::SystemType;

struct SystemName {
  std::string_view name;
  SystemType system;
};

constexpr SystemName SYSTEM_NAMES[] = {
    {"36", SystemType::System36}, {"s36", SystemType::System36},
    {"38", SystemType::System38}, {"s38", SystemType::System38},
    {"400", SystemType::AS400},   {"as400", SystemType::AS400},
};

std::optional<SystemType> system_named(std::string_view name) {
  for (const auto& s : SYSTEM_NAMES) {
    if (s.name == name) return s.system;
  }
  return std::nullopt;
}

// A number in decimal, or in hexadecimal after "0x".
std::optional<int> number(std::string_view text, int max) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

// "display", "display:36", "printer", ... separated by commas. A display
// session without a system type gets the one of --system.
bool parse_sessions(std::string_view list, std::vector<std::optional<SystemType>>& systems,
                    std::vector<SessionKind>& kinds) {
  systems.clear();
  kinds.clear();
  while (true) {
    const auto comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    const auto colon = item.find(':');
    std::string_view kind = item.substr(0, colon);
    if (kind == "display" || kind == "d") {
      kinds.push_back(SessionKind::Display);
      if (colon == std::string_view::npos) {
        systems.push_back(std::nullopt);
      } else {
        auto system = system_named(item.substr(colon + 1));
        if (!system) return false;
        systems.push_back(system);
      }
    } else if ((kind == "printer" || kind == "p") && colon == std::string_view::npos) {
      kinds.push_back(SessionKind::Printer);
      systems.push_back(std::nullopt);
    } else {
      return false;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return !kinds.empty() && kinds.size() <= MAX_SESSIONS;
}

// "CODE:N": a request code (0-255) and the 1-based count of its requests.
bool parse_fault(std::string_view text, int& code, int& nth) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  auto c = number(text.substr(0, colon), 255);
  auto n = number(text.substr(colon + 1), 1000000);
  if (!c || !n || *n == 0) return false;
  code = *c;
  nth = *n;
  return true;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine parse() {
    if (args_.empty()) return fail("no subcommand");
    const std::string& sub = args_[0];
    next_ = 1;
    if (sub == "--help" || sub == "-h" || sub == "help") {
      result_.line.subcommand = Subcommand::Help;
      return done();
    }
    if (sub == "run" || sub == "serve") return parse_serving(sub == "run");
    if (sub == "show" || sub == "attach") return parse_viewer(sub == "attach");
    if (sub == "init") return parse_init();
    return fail("unknown subcommand " + sub);
  }

 private:
  ParsedCommandLine parse_serving(bool run) {
    CommandLine& line = result_.line;
    line.subcommand = run ? Subcommand::Run : Subcommand::Serve;
    std::string sessions = DEFAULT_SESSIONS;
    SystemType default_system = SystemType::AS400;
    while (next_ < args_.size()) {
      const std::string arg = args_[next_++];
      if (arg == "--") {
        if (!run) return fail("serve runs no command");
        line.command.assign(args_.begin() + static_cast<std::ptrdiff_t>(next_), args_.end());
        break;
      }
      std::string name = arg;
      std::optional<std::string> inline_value;
      if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
        name = arg.substr(0, eq);
        inline_value = arg.substr(eq + 1);
      }
      auto value = [&]() -> std::optional<std::string> {
        if (inline_value) return inline_value;
        if (next_ < args_.size()) return args_[next_++];
        return std::nullopt;
      };
      std::optional<std::string> v;
      if (name == "--sessions") {
        if (!(v = value())) return fail("--sessions needs a list");
        sessions = *v;
      } else if (name == "--system") {
        if (!(v = value())) return fail("--system needs 36, 38 or 400");
        auto system = system_named(*v);
        if (!system) return fail("--system needs 36, 38 or 400, not " + *v);
        default_system = *system;
      } else if (name == "--database") {
        if (!(v = value()) || v->empty()) return fail("--database needs a file name");
        line.database_path = *v;
      } else if (name == "--trace") {
        if (!(v = value()) || v->empty()) return fail("--trace needs a file name");
        line.setup.trace_path = *v;
      } else if (name == "--latency") {
        std::optional<int> ms;
        if (!(v = value()) || !(ms = number(*v, 600000))) return fail("--latency needs milliseconds (0-600000)");
        line.faults.latency_ms = *ms;
      } else if (name == "--error-reply") {
        if (!(v = value()) || !parse_fault(*v, line.faults.error_request_code, line.faults.error_on_nth)) {
          return fail("--error-reply needs CODE:N");
        }
      } else if (name == "--no-answer") {
        if (!(v = value()) || !parse_fault(*v, line.faults.silent_request_code, line.faults.silent_on_nth)) {
          return fail("--no-answer needs CODE:N");
        }
      } else if (name == "--drop") {
        if (!(v = value()) || !parse_fault(*v, line.faults.drop_request_code, line.faults.drop_on_nth)) {
          return fail("--drop needs CODE:N");
        }
      } else {
        return fail("unknown option " + arg);
      }
    }
    if (run && line.command.empty()) return fail("run needs -- COMMAND");
    std::vector<std::optional<SystemType>> systems;
    std::vector<SessionKind> kinds;
    if (!parse_sessions(sessions, systems, kinds)) {
      return fail("--sessions needs 1 to 7 of display, display:36, display:38, display:400, printer");
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      line.setup.sessions.push_back({kinds[i], systems[i].value_or(default_system)});
    }
    return done();
  }

  ParsedCommandLine parse_viewer(bool attach) {
    result_.line.subcommand = attach ? Subcommand::Attach : Subcommand::Show;
    if (args_.size() != 2) return fail("show and attach need a session number");
    auto n = number(args_[1], MAX_SESSIONS);
    if (!n || *n == 0) return fail("the session number is 1 to 7");
    result_.line.session = *n;
    return done();
  }

  ParsedCommandLine parse_init() {
    result_.line.subcommand = Subcommand::Init;
    if (args_.size() != 2 || args_[1].empty()) return fail("init needs a directory");
    result_.line.directory = args_[1];
    return done();
  }

  ParsedCommandLine done() {
    result_.ok = true;
    return result_;
  }
  ParsedCommandLine fail(std::string why) {
    result_.ok = false;
    result_.error = std::move(why);
    return result_;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) { return Parser(args).parse(); }

std::string usage_text() {
  return R"(usage: emu5250 run [options] -- COMMAND [ARGS...]
       emu5250 serve [options]
       emu5250 show N | attach N
       emu5250 init DIR
       emu5250 --help

  run      make the PC memory image, serve the sessions and run COMMAND
           beside them (FERROVEX_PCMEM set); end with COMMAND's status
  serve    stay resident until interrupted (Ctrl-C, SIGTERM)
  show N   draw session N's screen live; attach N also sends your keys
           (Tab field advance, Shift-Tab field backward, End field exit,
           Enter; F10 or Ctrl-C leaves)
  init DIR fill DIR with the files shipped beside the program

options of run and serve:
  --sessions LIST    1 to 7 sessions in chain order, separated by commas:
                     display, display:36, display:38, display:400, printer
                     (default display,printer,display)
  --system TYPE      host of display sessions that name none: 36, 38, 400
                     (default 400)
  --database FILE    host database (default host.db, made from the shipped
                     demo_host.sql when it does not exist)
  --latency MS       milliseconds added to every host answer
  --trace FILE       record every screen handed to the host and every answer
  --error-reply CODE:N  answer the N-th request of CODE with an error
  --no-answer CODE:N    stop answering at the N-th request of CODE
  --drop CODE:N         drop the connection at the N-th request of CODE
                     (CODE decimal or 0x hexadecimal)

The PC memory image is FERROVEX_PCMEM when set, else $XDG_RUNTIME_DIR/ferrovex-pcmem
when that directory is yours and closed to others, else /dev/shm/ferrovex-pcmem-UID.
)";
}

}  // namespace emu
