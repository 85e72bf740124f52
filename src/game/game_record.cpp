/*
 * Copies, dates, blanks and tidies single game records, working only on the record passed in. A
 * blank game is built from the date and comment helpers here. The foul check reads the balls
 * through is_strike and is_spare, so it must run after the ball counts are final.
 */
#include "game/game_record.h"

#include <cstring>

void game_copy(GameRecord& destination, const GameRecord& source) {
    destination.date.year = source.date.year;
    destination.date.month = source.date.month;
    destination.date.day = source.date.day;
    // Entry 0 of balls and splits, like the date's weekday and time, keeps what the destination
    // held.
    for (int f = 1; f < kBallEntries; ++f) {
        destination.ball[f] = source.ball[f];
        destination.split[f] = source.split[f];
    }
    std::memcpy(destination.score, source.score, sizeof destination.score);
    destination.average = source.average;
    destination.total = source.total;
    std::memcpy(destination.comment, source.comment, sizeof destination.comment);
    std::memcpy(destination.leave, source.leave, sizeof destination.leave);
    destination.foul = source.foul;
    destination.practice = source.practice;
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
    // Null or empty text skips the copy and leaves an empty comment; the array's extra byte always
    // has room for the terminator.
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
    game.foul = 0;
    game.practice = false;
    blank_game_comment(game);
}

bool keep_sound_fouls(GameRecord& game) {
    if (game.foul == 0) return false;
    // One bit for each ball the counts say was thrown. Frame 3's second ball is bit 7, left out
    // when frame 3 is a strike.
    std::uint32_t thrown = 0;
    auto ball = [&](int e, int b) { thrown |= foul_bit(e, b); };
    for (int f = 1; f <= 9; ++f) {
        ball(f, 0);
        if (!is_strike(game, f)) ball(f, 1);
    }
    ball(10, 0);
    if (is_strike(game, 10)) {
        ball(11, 0);
        // After two strikes the third ball is entry 12's first; after 10 and 7 it is entry 11's
        // second.
        if (is_strike(game, 11)) ball(12, 0);
        else ball(11, 1);
    } else {
        ball(10, 1);
        // A spare earns one more ball, kept as entry 11's first.
        if (is_spare(game, 10)) ball(11, 0);
    }
    std::uint32_t kept = 0;
    for (int e = 1; e < kBallEntries; ++e)
        for (int b = 0; b < 2; ++b) {
            const std::uint32_t bit = foul_bit(e, b);
            const std::int16_t count = b == 0 ? game.ball[e].first_ball : game.ball[e].second_ball;
            // A flag needs all three: set before, ball thrown, count 0. Changing a fouled ball to
            // 4 pins drops its flag.
            if ((game.foul & thrown & bit) && count == 0) kept |= bit;
        }
    game.foul = kept;
    return kept != 0;
}
