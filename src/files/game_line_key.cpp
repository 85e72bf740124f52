/*
 * Flattens a table record into numbers and zero-padded text for comparison.
 */
#include "files/game_line_key.h"

#include <cstring>

void put_game_line_key(int index, GameLineKey& key) {
    const GameRecord& g = game_record(index);
    key.number[0] = g.date.year;
    key.number[1] = g.date.month;
    key.number[2] = g.date.day;
    for (int f = 1; f < kBallEntries; ++f) {
        // Entry 1 fills 3..5, entry 12 ends at 38.
        key.number[3 * f] = g.ball[f].first_ball;
        key.number[3 * f + 1] = g.ball[f].second_ball;
        key.number[3 * f + 2] = g.split[f];
    }
    // Equality compares the whole array: stale bytes after a short comment would make equal games
    // differ.
    std::memset(key.comment, 0, sizeof key.comment);
    std::memcpy(key.comment, g.comment, strnlen(g.comment, kCommentBytes));
}

GameLineKey game_line_key(int index) {
    GameLineKey key;
    put_game_line_key(index, key);
    return key;
}
