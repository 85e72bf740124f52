#pragma once
// The prompts for one ball, right on the ball's mark in the game's row of the
// list. They store into the game's record and redraw the marks they change;
// the caller learns from the returned key where to go next.
#include "tui/keys.h"

// Both ball prompts take the practice key (entry/practice_key.h) as well,
// and wait on for the ball.

// Waits at (col, row) for a key that is one of the characters of `set` or,
// with navigation_ends, a navigation key; other keys are ignored. HELP shows
// or hides the side panel's input help and the prompt waits on. Returns the
// key as a signed 8-bit character code widened by its sign.
KeyCode read_key_from_set(int col, int row, const char* set, bool navigation_ends);

// The first ball of `frame` (1..12) of game `index`, whose mark stands at
// `column` of the mark row. Digits, 'g'/'G'/'-' (0), '*', 'x'/'X' (a strike:
// 10 and 0), 'f'/'F' (a foul: 0, the ball marked fouled; any other ball
// clears the mark), each with or without SHIFT; a split by SHIFT held with the key 4..8
// of the main keyboard or the ten-key pad, whatever character the layout gave
// ("$%&'(" on JIS; where the key is not known, those characters), or by '='
// and 4..8. A ball without SHIFT clears the split flag, '=' twice clears it;
// a navigation key stores nothing and leaves the flag as it was. A first
// ball that no longer fits with the second ball stored before clears that
// second ball, so a frame never holds more than 10 pins. Returns the key that
// ended the prompt ('*' for any strike); a navigation key stores no pins.
KeyCode enter_first_ball(int index, int frame, int column);

// The second ball of `frame`, mark at `column`: digits, '-' (a miss), '/'
// (the spare) and 'f'/'F' (a foul: 0, marked fouled). A digit that would make more than 10 pins is refused and the
// prompt waits on. Redraws both marks of the frame from column - 3.
KeyCode enter_second_ball(int index, int frame, int column);

// What HELP does at a ball prompt: the game screen's input help in or out of
// its side panel, unless a screen of its own (with no side panel) sets its
// own; null: HELP does nothing and the prompt waits on. Returns the one it
// replaces, for the screen to put back.
using BallHelp = void (*)();
BallHelp set_ball_help(BallHelp help);
