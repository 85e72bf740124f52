/*
 * Flattens a game into an array of numbers and a normalised comment, so that games compare and
 * hash by content. The thrown key starts as the plain key, then overwrites the entries that stand
 * for no ball bowled. Both forms share one layout, which the hash reads too.
 */
#include "game/game_key.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "game/racks.h"

void put_game_key(const GameRecord& g, GameKey& key) {
    key.number[0] = g.date.year;
    key.number[1] = g.date.month;
    key.number[2] = g.date.day;
#pragma GCC unroll 12
    for (int f = 1; f < kBallEntries; ++f) {
        // Entry f fills 3f..3f+2: entry 1 starts at 3, right after the date, and entry 12 ends at
        // 38, the last element.
        key.number[3 * f] = g.ball[f].first_ball;
        key.number[3 * f + 1] = g.ball[f].second_ball;
        key.number[3 * f + 2] = g.split[f];
    }
    // The comment's bytes up to its terminator, trailing spaces dropped,
    // zeros after: the whole field copied at once, then cleared past its end.
    std::size_t n = strnlen(g.comment, kCommentBytes);
    constexpr std::uint64_t kSpaces = 0x2020202020202020u;  // a comment padded with spaces: eight at a time
    // Twenty spaces go 20, 12, 4 here; the byte loop below takes the last four.
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, g.comment + n - 8, sizeof w);
        if (w != kSpaces) break;
        n -= 8;
    }
    while (n > 0 && g.comment[n - 1] == ' ') --n;
    std::memcpy(key.comment, g.comment, kCommentBytes);
    // Equality compares the whole array, so bytes left after the text would make equal games
    // differ.
    std::memset(key.comment + n, 0, sizeof key.comment - n);
}

GameKey game_key(const GameRecord& game) {
    GameKey key;
    put_game_key(game, key);
    return key;
}

void put_thrown_game_key(const GameRecord& g, GameKey& key) {
    put_game_key(g, key);
    for (int f = 1; f < 10; ++f)
        if (g.ball[f].first_ball == 10) key.number[3 * f + 1] = key.number[3 * f + 2] = 0;
    // The tenth frame again from the balls thrown, laid out as a record of them holds them.
    const TenthFrame t = tenth_frame(g);
    std::int16_t* n = key.number;
    // Entries 10..12 are cleared first, since the branches below set only the slots of balls
    // thrown.
    for (int i = 3 * 10; i < 3 * kBallEntries; ++i) n[i] = 0;
    n[30] = t.ball[0];
    n[32] = t.split[0];
    // Balls 10, 7, 2 land in 30, 33 and 34; balls 7, 3, 5 in 30, 31 and 33.
    if (t.ball[0] == 10) {
        n[33] = t.ball[1];
        n[35] = t.split[1];
        if (t.ball[1] == 10) {
            n[36] = t.ball[2];
            n[38] = t.split[2];
        } else {
            n[34] = t.ball[2];
        }
    } else {
        n[31] = t.ball[1];
        if (t.balls == 3) {
            n[33] = t.ball[2];
            n[35] = t.split[2];
        }
    }
}

void clear_key_comment(GameKey& key) { std::memset(key.comment, 0, sizeof key.comment); }

GameKey game_key_without_comment(const GameRecord& game) {
    GameKey key = game_key(game);
    clear_key_comment(key);
    return key;
}

std::size_t GameKeyHash::operator()(const GameKey& key) const noexcept {
    const std::size_t numbers = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.number), sizeof key.number));
    // Stopping at the terminator loses nothing, as only zeros follow it.
    const std::size_t comment = std::hash<std::string_view>{}(std::string_view(key.comment, strnlen(key.comment, kCommentBytes)));
    return numbers ^ (comment + 0x9e3779b97f4a7c15ULL + (numbers << 6) + (numbers >> 2));
}
