// The command entry screen of each system type.
#include "hostsim/command_screen.h"

#include "hostsim/screen_text.h"
#include "hostsim/signon_screen.h"

namespace hostsim {

namespace {

// Builds the command entry screen for a system type and reads back what was typed on it. The texts
// come from a table, the sign-off command from the sign-on layout, and both directions share
// COMMAND_FIELD, so the place shown and the place read agree.
constexpr int MESSAGE_ROW = 23;

struct CommandScreenTexts {
  SystemType system;
  const char* menu_name;
  const char* title;
};

constexpr CommandScreenTexts TEXTS[] = {
    {SystemType::System36, "MAIN", "System/36 Main Menu"},
    {SystemType::System38, "CMDENTRY", "System/38 Command Entry"},
    {SystemType::AS400, "MAIN", "AS/400 Main Menu"},
};

const CommandScreenTexts& texts_of(SystemType system) {
  for (const auto& texts : TEXTS) {
    if (texts.system == system) return texts;
  }
  // A system type without an entry gets the third one, AS/400, so reordering the table changes
  // this fallback.
  return TEXTS[2];
}

}  // namespace

const char* start_command(SystemType system) {
  return system == SystemType::System36 ? START_COMMAND_SYSTEM_36 : START_COMMAND_OTHERS;
}

Screen make_command_screen(SystemType system, std::string_view user, std::string_view message) {
  const CommandScreenTexts& texts = texts_of(system);
  Screen screen = blank_screen();
  put_text(screen, 0, 1, texts.menu_name);
  put_text(screen, 0, 30, texts.title);
  put_text(screen, 2, 1, "Signed on as . . . :  " + std::string(user));
  put_text(screen, 5, 1, "Start the Ferrovex host application:");
  put_text(screen, 6, 5, start_command(system));
  put_text(screen, 8, 1, "Sign off:");
  put_text(screen, 9, 5, signon_layout(system).signoff_command);
  put_text(screen, 18, 1, "Selection or command");
  // The arrow takes columns 1 to 4 of row 19 and COMMAND_FIELD starts at column 6, leaving one
  // blank between them.
  put_text(screen, 19, 1, "===>");
  put_text(screen, MESSAGE_ROW, 1, message);
  screen.fields.push_back(COMMAND_FIELD);
  screen.cursor = COMMAND_FIELD.start;
  return screen;
}

std::string read_command(const Screen& screen) {
  std::string text = field_text(screen, COMMAND_FIELD);
  std::size_t first = text.find_first_not_of(' ');
  // A line of blanks gives an empty command; "  GO" has its first non-blank at 2 and gives "GO".
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace hostsim
