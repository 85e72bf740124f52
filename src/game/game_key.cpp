#include "game/game_key.h"

#include <cstring>
#include <functional>
#include <string_view>

void put_game_key(const GameRecord& g, GameKey& key) {
    key.number[0] = g.date.year;
    key.number[1] = g.date.month;
    key.number[2] = g.date.day;
    for (int f = 1; f < kBallEntries; ++f) {
        key.number[3 * f] = g.ball[f].first_ball;
        key.number[3 * f + 1] = g.ball[f].second_ball;
        key.number[3 * f + 2] = g.split[f];
    }
    std::size_t n = strnlen(g.comment, kCommentBytes);
    while (n > 0 && g.comment[n - 1] == ' ') --n;
    std::memset(key.comment, 0, sizeof key.comment);
    std::memcpy(key.comment, g.comment, n);
}

GameKey game_key(const GameRecord& game) {
    GameKey key;
    put_game_key(game, key);
    return key;
}

void clear_key_comment(GameKey& key) { std::memset(key.comment, 0, sizeof key.comment); }

std::size_t GameKeyHash::operator()(const GameKey& key) const noexcept {
    const std::size_t numbers = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.number), sizeof key.number));
    const std::size_t comment = std::hash<std::string_view>{}(std::string_view(key.comment, strnlen(key.comment, kCommentBytes)));
    return numbers ^ (comment + 0x9e3779b97f4a7c15ULL + (numbers << 6) + (numbers >> 2));
}
