#pragma once
// A game written in the bowlers' notation (exchange/notation.h) read back
// into its balls, as the night screen stores them.
#include <string>
#include <string_view>

#include "game/game_record.h"

// Frames one or more blanks apart; a mark is X (or x) a strike, / a spare,
// - or 0 a ball of no pins, F (or f) a foul (no pins: a night game keeps no
// fouls), 1..9 the pins, a circled digit a first ball that left a split.
// The last group may be the frame under way (a first ball, or the tenth
// frame's balls so far). Into `game` (its balls and splits, scored) and
// `frames`, the frames complete (10: the game is in). False with the
// reason in `error` for marks no game can hold.
bool read_notation(std::string_view text, GameRecord& game, int& frames, std::string& error);
