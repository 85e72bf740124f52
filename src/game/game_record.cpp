#include "game/game_record.h"

#include <cstring>

void game_copy(GameRecord& destination, const GameRecord& source) {
    destination.date.year = source.date.year;
    destination.date.month = source.date.month;
    destination.date.day = source.date.day;
    for (int f = 1; f < kBallEntries; ++f) {
        destination.ball[f] = source.ball[f];
        destination.split[f] = source.split[f];
    }
    std::memcpy(destination.score, source.score, sizeof destination.score);
    destination.average = source.average;
    destination.total = source.total;
    std::memcpy(destination.comment, source.comment, sizeof destination.comment);
    std::memcpy(destination.leave, source.leave, sizeof destination.leave);
}

const DateStamp& game_set_date(GameRecord& game, const DateStamp& stamp) {
    game.date.year = stamp.year;
    game.date.month = stamp.month;
    game.date.day = stamp.day;
    return stamp;
}

void game_date(const GameRecord& game, DateStamp& stamp) {
    stamp.year = game.date.year;
    stamp.month = game.date.month;
    stamp.day = game.date.day;
}

void set_game_comment(GameRecord& game, const char* text) {
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > kCommentBytes) n = kCommentBytes;
    if (n) std::memcpy(game.comment, text, n);
    game.comment[n] = '\0';
}

void blank_game_comment(GameRecord& game) {
    std::memset(game.comment, ' ', kCommentBytes);
    game.comment[kCommentBytes] = '\0';
}

void init_blank_game(GameRecord& game, const DateStamp& date) {
    game_set_date(game, date);
    for (int f = 1; f < kBallEntries; ++f) {
        game.ball[f] = BallPair{0, 0};
        game.split[f] = 0;
    }
    std::memset(game.leave, 0, sizeof game.leave);
    blank_game_comment(game);
}
