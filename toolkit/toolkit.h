// The window toolkit: start and end, the screen frame (title line with the
// clock, status line), keys with hot keys and F1 help, whole-screen save
// and restore, refresh and display delays.
//
// API overview (see also window.h, menu.h, pick_list.h, form.h, boxes.h,
// help.h, item_list.h, date_time.h):
//   start(options) / end()        toolkit up and down; start picks the
//                                 terminal or the headless back end
//   set_status_line(text)         row 24, blanked first
//   get_key()                     next key; F1 shows the help (help.h),
//                                 hot keys run their action, the title clock
//                                 is kept up to date while it waits
//   wait_key_event()              next key, without help or hot keys
//   bind_hot_key / unbind_hot_key a key that acts wherever get_key reads
//   save_screen / fill_screen / restore_screen / run_external /
//   run_external_then_wait        leave the screen for a command and come back
//   refresh()                     show what was drawn (get_key, boxes and the
//                                 session layer's keyboard polls do it too)
//   delay_seconds(n)              a display delay (skipped headless)
//   headless test hooks           push_keys, push_text, screen_text, screen_row
//
// Headless (standard input or output not a terminal, or chosen by tests): a
// wait for a key with none queued ends as ESC; the keyboard test the session
// layer polls (dos::keyboard) never has a key waiting; box texts go to
// standard error; delays are skipped.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "messages/message_table.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace fvx::tk {

enum class BackendChoice { Automatic, Headless, Terminal };

struct StartOptions {
  std::string help_file = "frvexhlp.hlp";  // current directory, else the data directory
  Msg program_name_message = Msg::FERROVEX;        // named by the exit question
  Msg title_message = Msg::FERROVEX_FILE_TRANSFER;  // title line: program name ...
  Msg version_message = Msg::VERSION;              // ... and version
  std::array<std::string, 2> banner = {};                   // two lines shown on the empty desktop
  BackendChoice backend = BackendChoice::Automatic;
};

// 0, or -1 after the toolkit has written its own message to stderr (the
// terminal cannot be used). Installs the toolkit's keyboard test.
int start(const StartOptions& options = {});
void end();
bool started();
// What a wait for a key does after a termination signal (dos/termination.h)
// instead of waiting: the program's end. Without one the wait goes on.
void set_termination_action(std::function<void()> action);
bool headless();
const std::string& program_name();

void set_status_line(std::string_view text);
std::string status_line();

int get_key();
int wait_key_event();
// True when no key can come any more: headless with an empty queue.
bool keys_exhausted();

void bind_hot_key(int key, std::function<void()> action);
void unbind_hot_key(int key);

// Whole-screen images: every cell's character and colour (4000 bytes).
int screen_last_row();
int screen_last_col();
ScreenImage save_screen();
void fill_screen(std::uint8_t ch, Attr attr);
void restore_screen(const ScreenImage& image);
// Runs `command` with the terminal handed back to the normal mode and
// cleared; the screen is not redrawn until restore_screen or the next change.
void run_external(const std::function<void()>& command);
// The same, then the toolkit's line that asks for a key below what the
// command left on the terminal, and the wait for that key (wait_key_event);
// headless the line goes to standard error.
void run_external_then_wait(const std::function<void()>& command);

void refresh();
void delay_seconds(int seconds);

// Tests: the back end start() takes when told Automatic (Automatic again
// goes back to looking at the terminal).
void force_backend(BackendChoice choice);
// Headless only (tests). Keys pushed before start() wait for the next
// headless start.
void push_keys(std::initializer_list<int> keys);
void push_text(std::string_view text);
std::string screen_text();
std::string screen_row(int row);
const ScreenImage& screen_image();

}  // namespace fvx::tk
