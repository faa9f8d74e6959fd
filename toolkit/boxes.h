// Boxes: messages that wait for ESC, notices that stay until closed, info
// boxes shown for a while, yes/no questions, the exit question, one-line
// entry boxes and the working notice. Headless, the text of every message,
// notice and info box also goes to standard error.
//
//   message_box(text)              waits for ESC under a line that invites
//                                  the user to go on
//   notice_box(text, title)        no wait; the box stays until the returned
//                                  Window is closed (or destroyed)
//   show_info_box(text, seconds)   shown for some seconds, then closed
//   ask_yes_no(text, yes_first)    ANSWER_YES, ANSWER_NO or ANSWER_ESC
//   ask_exit()                     the toolkit's exit question naming the
//                                  program; true for yes (also when no key
//                                  can come any more)
//   entry_box(spec)                one line of text with title and prompt
//   show_working / hide_working    the working notice; WorkingNotice is a
//                                  scope guard for both
#pragma once

#include <string>
#include <string_view>

#include "toolkit/keys.h"
#include "toolkit/window.h"

namespace fvx::tk {

inline constexpr int ANSWER_YES = 1;
inline constexpr int ANSWER_NO = 0;
inline constexpr int ANSWER_ESC = -1;

// Always K_ESC (the only key that ends it).
int message_box(std::string_view text, std::string_view title = "");

Window notice_box(std::string_view text, std::string_view title = "", Placement place = centred());
void show_info_box(std::string_view text, int seconds, std::string_view title = "");

int ask_yes_no(std::string_view question, bool yes_preselected, Placement place = centred());
bool ask_exit();

struct EntryBoxSpec {
  std::string title = {};
  std::string prompt = {};  // in front of the entry area, may be empty
  int max_length = 10;
  int width = 0;       // entry area; 0: max_length + 1
  std::string initial = {};
  bool upper_case = false;
  bool hidden = false;
  Placement place = centred();
};

struct EntryResult {
  int key = K_ESC;  // K_ENTER when the text was accepted
  std::string text = {};
};

EntryResult entry_box(const EntryBoxSpec& spec);

void show_working();
void hide_working();
bool working_shown();

class WorkingNotice {
 public:
  WorkingNotice() { show_working(); }
  ~WorkingNotice() { hide_working(); }
  WorkingNotice(const WorkingNotice&) = delete;
  WorkingNotice& operator=(const WorkingNotice&) = delete;
};

// The box texts of the toolkit itself.
inline constexpr const char* TEXT_CONTINUE = "Press ESC to continue";
// Under a command's output, followed by the program's name.
inline constexpr const char* TEXT_PRESS_A_KEY = "Press any key to return to";
inline constexpr const char* TEXT_YES = "Yes";
inline constexpr const char* TEXT_NO = "No";
inline constexpr const char* TEXT_WORKING = "Working ... Please Wait";

}  // namespace fvx::tk
