// The program at a terminal, its waits, its film and the steps every road
// takes through the menus.
#include "e2e/program_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/golden_screen.h"

namespace fvx::test {

// Three ways of working follow from film: with an empty path filmed() only waits for its anchor,
// with an update requested it records, otherwise it compares with the film read here.
ProgramTerminal::ProgramTerminal(const std::string& dir, const std::string& name, std::string film)
    : dir_(dir), term_(dir, name), film_path_(std::move(film)) {
  if (film_path_.empty()) return;
  capturing_ = golden_update_requested();
  if (capturing_) return;
  auto screens = read_film(film_path_);
  if (!screens) {
    ADD_FAILURE() << "no film " << film_path_ << " (FERROVEX_UPDATE_GOLDEN=1 captures it)";
    // Without a path the road goes on by its anchors alone, so a missing film is reported once and
    // not at each screen.
    film_path_.clear();
    return;
  }
  film_ = std::move(*screens);
}

// A capture reaches the disk only here, when the object is destroyed.
ProgramTerminal::~ProgramTerminal() {
  if (capturing_ && !write_film(film_path_, film_)) ADD_FAILURE() << "cannot write " << film_path_;
}

bool ProgramTerminal::start(const std::string& emulator_options) {
  RunOptions options;
  options.emulator_options = emulator_options;
  options.trace = false;
  const bool started = term_.start(emulator_run_command(dir_, "", options));
  if (!started) ADD_FAILURE() << "tmux did not start";
  return started;
}

// screen_ is handed to the wait to be filled with what was seen, for the failure text and for
// row_in_list().
bool ProgramTerminal::shown(const std::string& text, int seconds) {
  if (term_.wait_shown(text, seconds, &screen_)) return true;
  ADD_FAILURE() << "waiting for \"" << text << "\":\n" << screen_;
  return false;
}

bool ProgramTerminal::gone(const std::string& text, int seconds) {
  if (term_.wait_gone(text, seconds, &screen_)) return true;
  ADD_FAILURE() << "waiting for \"" << text << "\" to go:\n" << screen_;
  return false;
}

bool ProgramTerminal::filmed(const std::string& name, const std::string& anchor) {
  if (!shown(anchor)) return false;
  if (film_path_.empty()) return true;
  if (capturing_) {
    // The screen as it stands once two looks in a row agree.
    std::string last = clock_masked(screen_);
    term_.wait_for(
        [&](const std::string& seen) {
          // The clock is masked before comparing, or a tick between two looks would count as a
          // change. The anchor must still be there, so a screen that has already moved on does not
          // count as settled.
          const std::string masked = clock_masked(seen);
          const bool settled = masked == last && masked.find(anchor) != std::string::npos;
          last = masked;
          return settled;
        },
        SHOWN_WITHIN);
    film_.push_back({name, last});
    screen_ = last;
    return true;
  }
  if (next_ >= film_.size()) {
    ADD_FAILURE() << "screen \"" << name << "\" is past the end of the film " << film_path_;
    return false;
  }
  // The position moves on before the name is compared, so next_ in the message counts from 1: the
  // first screen is film_[0] and is reported as screen 1.
  const FilmScreen& golden = film_[next_++];
  if (golden.name != name) {
    ADD_FAILURE() << "screen " << next_ << " of the road is \"" << name << "\", the film " << film_path_
                  << " has \"" << golden.name << "\" there";
    return false;
  }
  std::string seen;
  // The anchor may appear before the rest is drawn, so the whole screen is compared again and
  // again until it equals the film's or time runs out.
  if (term_.wait_for([&](const std::string& s) { return clock_masked(s) == golden.text; }, SHOWN_WITHIN, &seen)) {
    screen_ = seen;
    return true;
  }
  screen_ = seen;
  ADD_FAILURE() << "screen \"" << name << "\" differs from the film " << film_path_
                << " (FERROVEX_UPDATE_GOLDEN=1 captures it anew)\n"
                << screen_difference(golden.text, clock_masked(seen));
  return false;
}

// n counts from 0: Home goes to the first item, so bar_item(2) sends Home, Right, Right, Enter.
void ProgramTerminal::bar_item(int n) {
  keys("Home");
  for (int i = 0; i < n; ++i) keys("Right");
  keys("Enter");
}

void ProgramTerminal::list_item(int n) {
  keys("Home");
  for (int i = 0; i < n; ++i) keys("Down");
  keys("Enter");
}

// Counts from 0, as list_item() does: an item two lines below the title has two line ends between,
// less 1 gives row 1. It reads the screen of the last wait and does not look again.
int ProgramTerminal::row_in_list(const std::string& title, const std::string& item) const {
  const std::size_t top = screen_.find(title);
  const std::size_t at = top == std::string::npos ? top : screen_.find(item, top);
  if (at == std::string::npos) {
    ADD_FAILURE() << item << " in the list " << title << ":\n" << screen_;
    return -1;
  }
  return static_cast<int>(std::count(screen_.begin() + static_cast<std::ptrdiff_t>(top),
                                     screen_.begin() + static_cast<std::ptrdiff_t>(at), '\n')) -
         1;
}

bool ProgramTerminal::log_on_choice(LogOnChoice choice) {
  keys("Escape");
  if (!shown("Log On or Continue")) return false;
  // The choice's numeric value is its row in the list, so the enumerators must keep the list's
  // order.
  list_item(static_cast<int>(choice));
  return gone("Log On or Continue");
}

// Both questions are filmed, so a film of a road that leaves needs terminate_question and then
// log_off_question at this point.
bool ProgramTerminal::leave(bool sign_off) {
  keys("Escape");
  if (!filmed("terminate_question", "Terminate Host Ferrovex Application")) return false;
  keys("Enter");
  if (!filmed("log_off_question", "Log Off Host (Return to Sign On Screen)")) return false;
  keys(sign_off ? "Enter" : "n");
  return shown(MAIN_BAR) && shown(MENU_STATUS);
}

// Returns an empty string when the question did not come as expected; y is then not sent.
std::string ProgramTerminal::exit_program() {
  keys("Escape");
  if (!filmed("exit_question", EXIT_QUESTION)) return "";
  keys("y");
  return term_.exit_code(30);
}

// Call it at the end of a road, since filmed() cannot notice screens that were never asked for.
// With 5 screens in the film and 3 passed, it names screen 4.
void ProgramTerminal::expect_film_done() {
  if (film_path_.empty() || capturing_ || next_ >= film_.size()) return;
  ADD_FAILURE() << "the road ended before screen " << next_ + 1 << " (\"" << film_[next_].name << "\") of the film "
                << film_path_;
}

}  // namespace fvx::test
