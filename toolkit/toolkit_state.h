// Inside the toolkit only: the one toolkit state that its files share
// (back end, desktop layer, window stack, help, hot keys, title line).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "toolkit/backend.h"
#include "toolkit/help_file.h"
#include "toolkit/screen.h"
#include "toolkit/toolkit.h"

namespace fvx::tk::detail {

struct WindowData {
  int id = 0;
  int top = 0;
  int left = 0;
  int rows = 0;
  int cols = 0;
  int border = 0;
  Attr attr = 0;
  Attr border_attr = 0;
  Attr title_attr = 0;
  std::string title;
  std::vector<Cell> cells;  // rows * cols, frame included

  int inset() const { return border != 0 ? 1 : 0; }
};

struct HotKey {
  int key = 0;
  std::function<void()> action;
  bool running = false;
};

struct State {
  bool started = false;
  std::unique_ptr<Backend> backend;
  HeadlessBackend* headless = nullptr;  // the back end, when headless
  std::unique_ptr<dos::KeyboardTest> keyboard;
  int buffered_key = -1;  // a key the keyboard test saw first

  ScreenImage desktop;
  std::vector<WindowData> windows;  // bottom to top
  int next_window_id = 1;
  int current_window = 0;
  CursorState cursor;
  ScreenImage displayed;  // what the back end shows
  bool dirty = true;
  bool put_aside = false;  // the screen was blanked for a command: no redraw until restored

  BackendChoice forced_backend = BackendChoice::Automatic;
  std::vector<int> early_keys;  // queued before a headless start

  std::vector<int> help_stack;
  HelpFile help;
  bool help_found = false;
  std::string help_name;
  bool in_help = false;

  std::vector<HotKey> hot_keys;
  std::function<void()> termination_action;

  // No title line before the toolkit has started.
  std::optional<Msg> title_message;
  Msg version_message = Msg::VERSION;
  int title_minute = -1;
  std::string program_name;
  std::string status_text;
  int working_notice = 0;  // window id
};

State& state();
WindowData* find_window(int id);
void mark_dirty();
void draw_title_line();
// The key the next wait delivers, without help or hot keys.
int next_raw_key();
void load_help(const std::string& name);

}  // namespace fvx::tk::detail
