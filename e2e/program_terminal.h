// The program at a real terminal beside emu5250, driven the way a user
// drives it: tmux runs `emu5250 run -- ferrovex` in a working directory,
// and every step waits, with a deadline, for the screen it leads to. A road
// can be filmed: each screen it names is compared with the golden capture
// of that place in its film, and FERROVEX_UPDATE_GOLDEN=1 captures the film
// anew instead. Failures are reported to the running test.
#pragma once

#include <string>
#include <vector>

#include "e2e/e2e_programs.h"
#include "e2e/screen_film.h"
#include "e2e/terminal.h"

namespace fvx::test {

inline constexpr int SHOWN_WITHIN = 20;  // seconds for each screen a road waits for

// Texts of the menus that roads wait for.
inline constexpr const char* MAIN_BAR = " Log On   Run Transfer   Exit Ferrovex";
inline constexpr const char* SESSION_BAR =
    " Run Transfer  Edit Transfer Spec  Create/Load Transfer Spec  Create/Edit View";
inline constexpr const char* MENU_STATUS = "F1= Help   ESC= Cancel Menu";
inline constexpr const char* MARKING_STATUS = "F5= Mark/Unmark Item";
inline constexpr const char* EXIT_QUESTION = "Do you really want to leave Ferrovex?";

// Items of the log-on form's exit list, counted from the top.
enum class LogOnChoice { LogOn = 0, Skip = 1, Exit = 2, Continue = 3, SaveAsDefaults = 4 };

class ProgramTerminal {
 public:
  // The tmux server is named after `name`; its files go to DIR. `film` is
  // the golden film's path, empty for a road that compares no screens.
  ProgramTerminal(const std::string& dir, const std::string& name, std::string film = "");
  // Writes the film when it was captured anew.
  ~ProgramTerminal();
  ProgramTerminal(const ProgramTerminal&) = delete;
  ProgramTerminal& operator=(const ProgramTerminal&) = delete;

  // `emu5250 run --database DIR/host.db EMULATOR_OPTIONS -- ferrovex` in DIR.
  bool start(const std::string& emulator_options);
  Terminal& terminal() { return term_; }
  // The screen last waited for.
  const std::string& screen() const { return screen_; }

  void keys(const std::string& tmux_keys) { term_.send(tmux_keys); }
  void type(const std::string& text) { term_.type(text); }

  // Waits for the text to show (to go); false, with a test failure naming
  // the text and the screen last seen, when it does not in time.
  bool shown(const std::string& text, int seconds = SHOWN_WITHIN);
  bool gone(const std::string& text, int seconds = SHOWN_WITHIN);

  // Waits for `anchor`, then for the screen to be the film's next one, which
  // must be named `name`; without a film only the anchor is waited for.
  // While capturing, the screen is taken once it holds the anchor and has
  // stopped changing. False after a test failure.
  bool filmed(const std::string& name, const std::string& anchor);

  // Item n (from 0) of the menu bar, of the list or pull-down in front.
  void bar_item(int n);
  void list_item(int n);
  // The row (from 0) of `item` in the list whose top border holds `title`,
  // on the screen last waited for; -1 with a test failure when not there.
  int row_in_list(const std::string& title, const std::string& item) const;

  // ESC on the log-on form and that item of its exit list; false when the
  // list did not come or did not go.
  bool log_on_choice(LogOnChoice choice);
  // ESC on the session bar, yes to ending the host application, and the
  // answer to the sign-off; true when the main bar is back.
  bool leave(bool sign_off);
  // The exit question answered yes: the program's exit code ("0\n"), empty
  // when it did not end.
  std::string exit_program();

  // With a film: a failure unless every screen of the film was shown.
  void expect_film_done();

 private:
  std::string dir_;
  Terminal term_;
  std::string film_path_;
  bool capturing_ = false;
  std::vector<FilmScreen> film_;
  std::size_t next_ = 0;  // the film's screen to compare next
  std::string screen_;
};

}  // namespace fvx::test
