// The sign-on screens: layouts, labels, and the values typed into them.
#include "hostsim/signon_screen.h"

#include <algorithm>
#include <span>
#include <string>

#include "hostsim/screen_text.h"

namespace hostsim {

namespace {

// Draws the sign-on screen of each system and reads back what was typed into it. One table row per
// system fixes the signature and field positions, and both drawing and reading go through it, so
// the two stay in step; separate label tables supply the fixed texts. Typed values are read
// straight from the screen buffer, so a label placed over a field would come back as input.
constexpr int MESSAGE_ROW = 23;

struct ScreenLabel {
  int row;
  int column;
  const char* text;
  bool display_number = false;  // the session number follows the text
};

constexpr InputField field_at(int row, int column, bool hidden = false) {
  return InputField{screen_position(row, column), SIGNON_FIELD_LENGTH, hidden};
}
// Length 0 marks an absent field: drawing leaves it out of the field list and reading gives an
// empty string, so its start of 0 is not taken as a position.
constexpr InputField NO_FIELD{0, 0, false};

// Rows and columns are 0-based here; the signon files count from 1.
constexpr SignonLayout LAYOUTS[] = {
    {SystemType::System36, "SIGN ON", screen_position(0, 1), "OFF",
     field_at(4, 36), field_at(6, 36, true), field_at(8, 36), field_at(10, 36), field_at(12, 36)},
    {SystemType::System38, "System/38 Sign On", screen_position(0, 31), "SIGNOFF",
     field_at(5, 45), field_at(6, 45, true), NO_FIELD, NO_FIELD, NO_FIELD},
    {SystemType::AS400, "Sign On", screen_position(0, 36), "SIGNOFF",
     field_at(5, 52), field_at(6, 52, true), field_at(8, 52), field_at(9, 52), field_at(7, 52)},
};

constexpr ScreenLabel SYSTEM_36_LABELS[] = {
    {0, 60, "Display ID  W", true},
    {4, 10, "User ID  . . . . . . . ."},
    {6, 10, "Password . . . . . . . ."},
    {8, 10, "Menu . . . . . . . . . ."},
    {10, 10, "Library  . . . . . . . ."},
    {12, 10, "Procedure  . . . . . . ."},
    {21, 1, "System/36  Ferrovex demonstration host"},
};

constexpr ScreenLabel SYSTEM_38_LABELS[] = {
    {2, 31, "Display station  D", true},
    {5, 20, "User . . . . . . . . . ."},
    {6, 20, "Password . . . . . . . ."},
    {21, 1, "System/38  Ferrovex demonstration host"},
};

constexpr ScreenLabel AS400_LABELS[] = {
    {1, 48, "System  . . . . . :   FVXHOST"},
    {2, 48, "Subsystem . . . . :   INTERACT"},
    {3, 48, "Display . . . . . :   DSP0", true},
    {5, 16, "User  . . . . . . . . . . . . . ."},
    {6, 16, "Password  . . . . . . . . . . . ."},
    {7, 16, "Program/procedure . . . . . . . ."},
    {8, 16, "Menu  . . . . . . . . . . . . . ."},
    {9, 16, "Current library . . . . . . . . ."},
    {21, 1, "AS/400  Ferrovex demonstration host"},
};

std::span<const ScreenLabel> labels_of(SystemType system) {
  switch (system) {
    case SystemType::System36: return SYSTEM_36_LABELS;
    case SystemType::System38: return SYSTEM_38_LABELS;
    case SystemType::AS400: return AS400_LABELS;
  }
  // Reached only by a value outside the three cases; signon_layout() falls back to AS/400 as well,
  // so labels and fields still match.
  return AS400_LABELS;
}

std::string value_of(const Screen& screen, const InputField& field) {
  return field.length > 0 ? field_text(screen, field) : std::string();
}

}  // namespace

const SignonLayout& signon_layout(SystemType system) {
  for (const auto& layout : LAYOUTS) {
    if (layout.system == system) return layout;
  }
  // Index 2 is the AS/400 row; reordering the table would part this fallback from the one in
  // labels_of().
  return LAYOUTS[2];
}

Screen make_signon_screen(SystemType system, int display_number, std::string_view message) {
  const SignonLayout& layout = signon_layout(system);
  Screen screen = blank_screen();
  put_text_at(screen, layout.signature_position, layout.signature);
  for (const auto& label : labels_of(system)) {
    std::string text = label.text;
    // The number is appended without padding: session 2 shows as W2 on System/36 and as DSP02 on
    // AS/400.
    if (label.display_number) text += std::to_string(display_number);
    put_text(screen, label.row, label.column, text);
  }
  put_text(screen, MESSAGE_ROW, 1, message);
  // Fields in screen order, so that field advance walks down the screen.
  for (const InputField& field : {layout.user, layout.password, layout.menu, layout.library, layout.procedure}) {
    if (field.length > 0) screen.fields.push_back(field);
  }
  // The list above is not in screen order for every system: on AS/400 the procedure is on row 7,
  // above the menu on 8 and the library on 9, so the sort moves it up.
  std::sort(screen.fields.begin(), screen.fields.end(),
            [](const InputField& a, const InputField& b) { return a.start < b.start; });
  screen.cursor = layout.user.start;
  return screen;
}

// Goes by the layout of the given system, not by the screen's own field list, so system must be
// the one the screen was drawn for.
SignonValues read_signon_values(const Screen& screen, SystemType system) {
  const SignonLayout& layout = signon_layout(system);
  return SignonValues{value_of(screen, layout.user), value_of(screen, layout.password),
                      value_of(screen, layout.menu), value_of(screen, layout.library),
                      value_of(screen, layout.procedure)};
}

}  // namespace hostsim
