// The guide's pictures refilled from the films.
#include "e2e/guide_pictures.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fvx::test {

namespace {

constexpr const char* MARKER_END = " -->";
constexpr const char* FENCE = "```";
constexpr const char* PICTURE_FENCE = "```text";

struct Marker {
  std::string film;
  std::string screen;
  int occurrence = 1;
};

// The guide's lines; joined with "\n" they give the guide back.
std::vector<std::string> split_lines(const std::string& text) {
  // The piece after the last line end is kept even when empty: "a\nb\n" gives "a", "b" and "".
  // That is how joined() restores a final line end, or its absence.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Expects a line that starts with PICTURE_MARKER, which refill_guide has checked. "<!-- screen
// road menu:2 -->" leaves the words "road" and "menu:2", which give film road, screen menu,
// occurrence 2.
std::optional<Marker> parse_marker(const std::string& line) {
  const std::string marker_start = PICTURE_MARKER;
  // The 4 is the length of MARKER_END. In "<!-- screen -->" start and end share one space, 15
  // characters where 16 are needed, and the length taken below would wrap around.
  if (!line.ends_with(MARKER_END) || line.size() < marker_start.size() + 4) return std::nullopt;
  std::istringstream words(line.substr(marker_start.size(), line.size() - marker_start.size() - 4));
  Marker m;
  std::string extra;
  if (!(words >> m.film >> m.screen) || (words >> extra)) return std::nullopt;
  if (const std::size_t colon = m.screen.find(':'); colon != std::string::npos) {
    const std::string n = m.screen.substr(colon + 1);
    const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), m.occurrence);
    // The number must use up all the text behind the colon: "1x" stops early, "0" is below 1, and
    // a number too large for int sets the error.
    if (n.empty() || error != std::errc() || end != n.data() + n.size() || m.occurrence < 1) return std::nullopt;
    m.screen.resize(colon);
  }
  return m;
}

const FilmScreen* nth_screen(const std::vector<FilmScreen>& film, const Marker& m) {
  int seen = 0;
  for (const FilmScreen& s : film) {
    // The count goes up only on a matching name, so screens of other names in between do not
    // matter.
    if (s.name == m.screen && ++seen == m.occurrence) return &s;
  }
  return nullptr;
}

std::string at_line(std::size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// The screen as the marker names it.
std::string screen_ref(const Marker& m) {
  return m.screen + (m.occurrence > 1 ? ":" + std::to_string(m.occurrence) : "");
}

}  // namespace

GuideRefill refill_guide(const std::string& guide, const Films& films) {
  const std::vector<std::string> lines = split_lines(guide);
  std::vector<std::string> out;
  GuideRefill refill;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The marker line is copied before anything is checked. After a problem, continue lets the
    // following lines come through this same copy unchanged.
    out.push_back(lines[i]);
    if (!lines[i].starts_with(PICTURE_MARKER)) continue;

    const std::optional<Marker> marker = parse_marker(lines[i]);
    if (!marker) {
      refill.problems.push_back(at_line(i) + "a picture's marker is \"" + PICTURE_MARKER + "FILM SCREEN" + MARKER_END +
                                "\" or \"" + PICTURE_MARKER + "FILM SCREEN:N" + MARKER_END + "\"");
      continue;
    }
    const auto film = films.find(marker->film);
    if (film == films.end()) {
      refill.problems.push_back(at_line(i) + "no film " + marker->film);
      continue;
    }
    const FilmScreen* screen = nth_screen(film->second, *marker);
    if (screen == nullptr) {
      refill.problems.push_back(at_line(i) + "film " + marker->film + " has no screen " + screen_ref(*marker));
      continue;
    }

    // The block behind the marker, if it has one: [i + 1, close].
    std::size_t close = i;
    std::string old_block;
    if (i + 1 < lines.size() && lines[i + 1].starts_with(FENCE)) {
      // Line i is the marker and i + 1 the opening fence, so the content starts at i + 2.
      close = i + 2;
      while (close < lines.size() && lines[close] != FENCE) old_block += lines[close++] + "\n";
      if (close == lines.size()) {
        refill.problems.push_back(at_line(i) + "the block behind the marker is not closed by a line " + FENCE);
        continue;
      }
    }
    // close == i means there is no block. It is tested first because lines[i + 1] may then not
    // exist.
    if (close == i || lines[i + 1] != PICTURE_FENCE || old_block != screen->text) {
      refill.outdated.push_back(at_line(i) + marker->film + " " + screen_ref(*marker));
    }
    out.push_back(PICTURE_FENCE);
    std::vector<std::string> rows = split_lines(screen->text);
    // A screen text that ends with a line end splits into one empty piece too many, which would
    // show as a blank row above the closing fence.
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    out.insert(out.end(), rows.begin(), rows.end());
    out.push_back(FENCE);
    // Skips the old block, which the new one replaces. Without a block i stays put and the next
    // line is handled as usual.
    i = close;
  }
  refill.text = joined(out);
  return refill;
}

Films read_films(const std::string& dir) {
  Films films;
  std::error_code error;
  // With the error code a directory that cannot be opened gives no entries instead of an
  // exception, so the result is empty.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().extension() != ".txt") continue;
    if (auto film = read_film(entry.path().string())) films[entry.path().stem().string()] = std::move(*film);
  }
  return films;
}

}  // namespace fvx::test
