// The user's guide's screen pictures, kept true by the films of the suite
// of the screens: a picture is a marker line that names a film and one of
// its screens, followed by a fenced block holding that screen as the film
// has it. Refilling puts every marked screen into its block (and a block
// behind a marker that has none yet); a guide that refilling would change
// is out of date.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "e2e/screen_film.h"

namespace fvx::test {

// The marker, alone on its line:
//   <!-- screen FILM SCREEN -->     the first screen of that name
//   <!-- screen FILM SCREEN:N -->   the N-th (from 1), for names a road repeats
inline constexpr const char* PICTURE_MARKER = "<!-- screen ";

// Films by name (a film's file name without ".txt").
using Films = std::map<std::string, std::vector<FilmScreen>>;

struct GuideRefill {
  std::string text;                   // the guide with every picture refilled
  std::vector<std::string> problems;  // "line N: ...": markers that cannot be refilled
  std::vector<std::string> outdated;  // "line N: FILM SCREEN": pictures that refilling changed
};

// Refills every picture of the guide from the films. A marker that cannot
// be refilled (malformed, an unknown film or screen, an unclosed block)
// leaves its lines as they are.
GuideRefill refill_guide(const std::string& guide, const Films& films);

// Every "NAME.txt" of the directory as film NAME.
Films read_films(const std::string& dir);

}  // namespace fvx::test
