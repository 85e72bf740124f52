#pragma once
// What makes a game the game it is: its date, the balls and split flags of
// entries 1..12 and its comment, all that its line in the game file holds.
// A game read or written earlier is found again by a copy of its key (a
// save that finds the file changed by another program), a leaves line finds
// its game by it, and an import finds the games a player holds already.
//
// The comment counts up to its terminator with its trailing spaces dropped:
// they are padding (the editor and the import pad a comment to 20 bytes, a
// line with no comment reads as one space), so two games that differ only
// there are the same game. Otherwise two games have equal keys exactly when
// a save writes the same line for both.
#include <cstddef>
#include <cstdint>

#include "game/game_record.h"

struct GameKey {
    // year, month, day, then first ball, second ball and split flag of entries 1..12
    std::int16_t number[3 * kBallEntries];
    char comment[kCommentBytes + 1];  // trailing spaces dropped, zeros after
    bool operator==(const GameKey&) const = default;
};

// The key of a game, written whole into key.
void put_game_key(const GameRecord& game, GameKey& key);
// The same as a value.
GameKey game_key(const GameRecord& game);
// The key of the game as it was bowled, which is what an export of it
// writes: the second ball and split flag of a strike in frames 1..9, and the
// entries 10..12 that hold no ball of the tenth frame, count as 0 whatever
// the record holds there (a line written elsewhere may keep a stale number).
// The import finds the games a player holds already by it, so that a game
// exported and imported again is found held even where its line holds such
// leftovers; a save and a leaves line match by put_game_key, since they
// must find the exact line.
void put_thrown_game_key(const GameRecord& game, GameKey& key);
// The key of a game whose comment is not known (a leaves line holds none):
// date, balls and split flags, the comment empty. Compare it with a game's
// key with its comment cleared (clear_key_comment).
void clear_key_comment(GameKey& key);
// A game's key with its comment cleared, to compare with such a key.
GameKey game_key_without_comment(const GameRecord& game);

struct GameKeyHash {
    std::size_t operator()(const GameKey& key) const noexcept;
};
