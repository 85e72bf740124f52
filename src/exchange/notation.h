#pragma once
// A game as bowlers write it on a score sheet, in UTF-8.
#include <string>

#include "game/game_record.h"

// Frames separated by one space, the tenth frame's balls in one group:
// "X" a strike, "/" a spare, "-" a ball that knocked down no pin (a gutter
// first ball included), a circled digit (U+2460..U+2468, U+24EA for 0) for
// a first ball marked a split, "F" a foul (a ball counted 0), else the
// number of pins. For example "X 7/ 9- ⑦2 X F/ X 8/ 9F X9/".
std::string game_notation(int index);
// The same appended to out.
void append_notation(std::string& out, int index);
// The most bytes a game's notation takes: every mark a number at its widest.
constexpr int kNotationRoom = 160;
// The same written at `at` (room for kNotationRoom bytes); the end of it.
char* put_notation(char* at, int index);
// The same of a record, of its first `frames` frames (0..10) when it is not
// yet complete, and after them the frame under way as far as it goes (its
// balls of no pins at its end left out: not yet thrown). Empty before any ball.
char* put_notation(char* at, const GameRecord& game, int frames);
