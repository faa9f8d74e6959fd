// "Run Transfer": the user marks stored specifications in a list, the names
// go into the list file "ferrovex.trn", and the batch runner runs them.
#pragma once


namespace fvx {

inline constexpr const char* RUN_LIST_FILE = "ferrovex.trn";

// From the main bar: unless a sign-on is in force, some display session
// must show the host's sign-on screen (else message 193 with its help),
// then the run-transfer sequence.
void run_transfer_from_main_bar();

// Both bars: the marking list titled "Execute File Transfer(s)", then
// "ferrovex.trn" with the marked names, then the batch run over it. ESC in
// the list, an empty list or a list file that cannot be written runs
// nothing.
void run_transfer_sequence();

// True when a display session, tried from session 1 to 7, shows the
// sign-on screen signature of "signon.dat"; that session is then current.
// False too when "signon.dat" cannot be read (its message has been shown);
// `config_failed` tells the two apart.
bool find_signon_screen_session(bool& config_failed);

}  // namespace fvx
