// Films of golden screens: their file form and the clock mask.
#include "e2e/screen_film.h"

#include <regex>
#include <sstream>

#include "dos/clock.h"
#include "dos/files.h"
#include "e2e/text_files.h"
#include "toolkit/date_time.h"

namespace fvx::test {

namespace {

constexpr const char* HEADER_OPEN = "== ";
constexpr const char* HEADER_CLOSE = " ==";
// The toolkit ends the clock one column before the screen's last.
constexpr std::size_t CLOCK_END_COLUMN = 79;

// The two marks take 3 characters each, so more than 6 leaves a name of at least one; "== =="
// starts and ends rightly with only 5, its marks sharing "==".
bool is_header(const std::string& line) {
  return line.size() > 6 && line.starts_with(HEADER_OPEN) && line.ends_with(HEADER_CLOSE);
}

// Built with the toolkit's own formatters, so that the mask has the same form as a clock the
// toolkit draws.
std::string fixed_clock() {
  const dos::LocalTime shown{2026, 12, 30, 14, 5, 0};
  return tk::format_date_medium(shown) + "  " + tk::format_time_hm(shown);
}

}  // namespace

std::optional<std::vector<FilmScreen>> read_film(const std::string& path) {
  auto bytes = dos::read_whole_file(path);
  if (!bytes.ok()) return std::nullopt;
  std::istringstream in(std::string(bytes.value().begin(), bytes.value().end()));
  std::vector<FilmScreen> screens;
  // Lines before the first header belong to no screen and are dropped. Each line gets its "\n"
  // back, since getline takes it off.
  for (std::string line; std::getline(in, line);) {
    if (is_header(line)) {
      screens.push_back({line.substr(3, line.size() - 6), ""});
    } else if (!screens.empty()) {
      screens.back().text += line + "\n";
    }
  }
  return screens;
}

bool write_film(const std::string& path, const std::vector<FilmScreen>& screens) {
  std::string text;
  for (const FilmScreen& s : screens) text += HEADER_OPEN + s.name + HEADER_CLOSE + "\n" + s.text;
  return write_text(path, text);
}

const FilmScreen* film_screen(const std::vector<FilmScreen>& screens, const std::string& name) {
  for (const FilmScreen& s : screens) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Only the first row is matched. The group must end in a non-blank, so it holds the title without
// the padding before the clock, and the padding can be worked out anew.
std::string clock_masked(const std::string& screen) {
  static const std::regex CLOCK(R"(^(.*\S) +[A-Z][a-z]{2} \d{1,2}, \d{2}  \d{1,2}:\d{2}[ap]m$)");
  const std::size_t end = screen.find('\n');
  const std::string title = screen.substr(0, end);
  std::smatch parts;
  if (!std::regex_match(title, parts, CLOCK)) return screen;
  const std::string clock = fixed_clock();
  std::string masked = parts[1].str();
  // The title " Ferrovex File Transfer  V2.00" has 30 characters and the fixed clock 18, so 79 -
  // 18 - 30 = 31 blanks go between them. A title too long for that still gets one blank, and the
  // clock then ends further right.
  if (masked.size() + 1 + clock.size() <= CLOCK_END_COLUMN) {
    masked.append(CLOCK_END_COLUMN - clock.size() - masked.size(), ' ');
  } else {
    masked += ' ';
  }
  return masked + clock + (end == std::string::npos ? "" : screen.substr(end));
}

}  // namespace fvx::test
