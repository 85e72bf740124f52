#pragma once
// A game as its line in the game file gives it: the date, the balls and
// split flags of entries 1..12 and the comment, all that format_game_line
// writes and nothing else. Two games have equal keys exactly when a save
// writes the same line for both, so a game read or written earlier is found
// again in the table by a copy of its key, without formatting any line.
#include <cstdint>

#include "game/game_table.h"

struct GameLineKey {
    // year, month, day, then first ball, second ball and split flag of entries 1..12
    std::int16_t number[3 * kBallEntries];
    char comment[kCommentBytes + 1];  // up to its terminator, zeros after
    bool operator==(const GameLineKey&) const = default;
};

// The key of game `index` of the GameTable, written whole into key.
void put_game_line_key(int index, GameLineKey& key);
// The same as a value.
GameLineKey game_line_key(int index);
