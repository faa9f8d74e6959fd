// The log-on form: host system type, host user ID and password, the menu,
// library and procedure named at sign-on, the emulator session, force
// log-on, and the application ID and password the host application asks
// for. In log-on mode ("Log On" on the main bar) it starts from
// "logon.dat", offers "Save As Defaults" and ends with "Log On", "Skip Host
// Log On" or "Exit"; in edit mode ("Host Log On Parameters" of the Edit
// pull-down) it edits the log-on fields of the current specification. Both
// modes leave the values in current_spec and in a LogonParams record.
#pragma once

#include <span>

#include "records/logon_params.h"
#include "toolkit/form.h"

namespace fvx {

inline constexpr int LOG_ON_MODE = 1;
inline constexpr int EDIT_MODE = 2;

// Log-on mode results (besides -1, a form data error).
inline constexpr int LOG_ON_CHOSEN = 0;
inline constexpr int SKIP_HOST_LOG_ON_CHOSEN = 1;
inline constexpr int EXIT_CHOSEN = 2;

class LogOnForm {
 public:
  explicit LogOnForm(int mode);
  LogOnForm(const LogOnForm&) = delete;
  LogOnForm& operator=(const LogOnForm&) = delete;

  // Log-on mode: "logon.dat" read over current_spec first; 0 "Log On",
  // 1 "Skip Host Log On", 2 "Exit", -1 form data error, and the form stays
  // on the screen until this object goes. Edit mode: 0 accepted (the caller
  // saves the specification), 1 left without changes, -1 form data error;
  // the form is closed before it returns. params is filled unless the form
  // was left without changes or its data did not fit.
  int run(LogonParams& params);

  tk::Form& form() { return form_; }

 private:
  int exit_list();
  int end(int result, LogonParams& params);
  void save_as_defaults();
  void apply_system_38_rule();

  int mode_;
  tk::Form form_;
};

// One run of the form, closed before it returns.
int log_on_form(int mode, LogonParams& params);

// "Host Log On Parameters": the form in edit mode over current_spec. The
// sign-on in force keeps its own record: the values edited here take effect
// at the next sign-on of this specification.
int edit_log_on_parameters();

// The help topics of the form's fields, in field order.
std::span<const int> log_on_form_help_topics();

}  // namespace fvx
