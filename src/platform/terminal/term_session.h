#pragma once
// The terminal the program was started from, taken over for the screen:
// raw mode, the alternate screen and the modes below, the standard error
// stream caught while the screen is up, and the signal handlers that give
// the terminal back on every way out and at a stop (SIGTSTP), and take it
// again when the process goes on (SIGCONT). One session per process.
#include <cstddef>
#include <string>
#include <string_view>

struct TermSessionInfo {
    bool kitty_keys = false;   // the kitty keyboard protocol is in force
    int ambiguous_cols = 0;    // columns the terminal gave a test character of ambiguous width; 0 unknown
    int colours = 8;           // terminfo's colour count
    bool direct_colour = false;  // terminfo's RGB or Tc flag
    bool scroll_region = false;  // terminfo's csr: the terminal takes a scroll region
    bool rxvt_keys = false;    // TERM names rxvt: its F-key numbering
    int reply_ms = -1;         // how long the answers to the start-up queries took; -1: not in time
};

// Takes the terminal over. False with a message when standard input or
// output is not a terminal or the terminal is not known.
bool term_session_open(TermSessionInfo& info, std::string& error);
// Gives the terminal back exactly as it was; keys and reports still on the
// way are read and dropped. Afterwards the standard error text caught while
// the screen was up is written to the real standard error. Safe to call twice.
void term_session_close();
bool term_session_active();
// Ctrl+Z: gives the terminal back as term_session_close does, stops the
// process group as the terminal's suspend key would, and takes the terminal
// again when continued (fg). The caller then draws every cell.
void term_session_suspend();

void term_write(std::string_view bytes);

// What ended a wait (bits). kTermResumed: the process was stopped (SIGTSTP)
// or continued and has the terminal again; every cell must be drawn afresh.
constexpr int kTermInput = 1, kTermStderr = 2, kTermResized = 4, kTermResumed = 8;
// Waits up to timeout_ms (-1: no limit) for input, standard error text, a
// resize or a stop and continue; 0 when the time ran out.
int term_wait(int timeout_ms);
// Reads what input is waiting (never blocks).
std::string term_read_input();
// An answer to the program's own start-up query is still on the way (it
// was not in when the start-up stopped waiting, and the input since has not
// brought it); false again a few seconds after the start in any case.
bool term_replies_owed();
// The standard error text caught so far (all of it) and whether some came
// since the last call.
std::string_view term_caught_stderr();
bool term_take_new_stderr();

// The terminal's size in cells.
void term_size(int& cols, int& rows);
