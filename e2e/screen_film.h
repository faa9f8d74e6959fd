// Golden captures of one road through the program's screens at a terminal:
// a "film" file holds the screens the road shows, in the order it shows
// them, each under a line "== NAME ==" and as capture-pane prints it (rows
// cut of their trailing blanks). The title line's clock is masked, so that
// a film stays true from one minute to the next.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fvx::test {

struct FilmScreen {
  std::string name;
  std::string text;  // the rows, each ending with "\n"
};

// The screens of the film at PATH; nullopt when it cannot be read.
std::optional<std::vector<FilmScreen>> read_film(const std::string& path);
[[nodiscard]] bool write_film(const std::string& path, const std::vector<FilmScreen>& screens);

// The first screen of that name, or nullptr.
const FilmScreen* film_screen(const std::vector<FilmScreen>& screens, const std::string& name);

// The screen with the date and time at the end of its title line replaced
// by a fixed one (Dec 30, 26  2:05pm), right-aligned as the toolkit draws
// it. A title line that does not end in a date and time is left as it is,
// so that a broken clock still shows as a difference.
std::string clock_masked(const std::string& screen);

}  // namespace fvx::test
