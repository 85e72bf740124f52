#pragma once
// What files/ did to the data directory's files, in the program's own words:
// the one place where a save's, a read's or a roster operation's report
// becomes messages. A failure that is a fatal matter is the fatal message
// ("can't open : %s", "can't write : %s", "can't read : %s", "too many game
// : %d"); a refusal is on the message line ("read-only : %s"); without a
// screen both go to standard error with the system's reason.
//
// Two ways of telling: the screens' (a fatal message, which without a
// screen ends the program as it always has), and the commands' (standard
// error only; the command decides how it ends).
#include <string>

#include "files/game_file.h"
#include "files/roster_report.h"

enum class Telling {
    Screen,   // fatal matters through fatal_message
    Command,  // every failure one line on standard error, the process going on
};

// The lock's word where it refused a save: "not saved : data directory busy
// (%s)" with the lock file when Busy; "no file locks in %s : not saved" with
// the directory (and the lock file's trouble, where it is one) when no lock
// could be had.
void tell_lock(DosLockState state);
// One file's failure (nothing for a file written or not needed).
void tell_file(const FileOutcome& outcome, Telling telling = Telling::Screen);
// A game file read that stopped short: "too many game : %d", "can't read : %s".
void tell_read_stop(const GameFileStop& stop, Telling telling = Telling::Screen);
// A roster operation's words, in the order the operation met them.
void tell_roster(const RosterReport& report, Telling telling = Telling::Screen);
// A save's words up to, not including, its closing word. When the game file
// was written and a file after it was not, the screen's words for that file
// begin "P1.kwz saved; ".
void tell_save(const SaveReport& report, Telling telling = Telling::Screen);

// The closing word of a save for the message line: "done" when every file
// is written, "not saved" when the game file is not, the game file saved
// and the files not written ("P1.kwz saved; can't write : %s", ...) when
// only those are not; empty after a refusal
// or a change by another program (told already).
std::string save_closing_word(const SaveReport& report);
// save_closing_word on the message line (nothing when it is empty).
void show_save_end(const SaveReport& report);

// A leftover of an interrupted save that could not be removed (nothing for
// an empty name): "can't remove : %s", a notice (standard error without a
// screen).
void tell_stuck_leftover(const std::string& stuck);

// The rebuild's progress on the message line: "Loading... %s" and "done"
// for each game file, cleared at the end. For set_rebuild_progress.
void show_rebuild_progress(RebuildStep step, const char* name);
