#pragma once
// One game as the program keeps it, and what is read off one record: the
// balls of a frame, whether it is a strike, a spare or a gutter ball.
#include <cstdint>

#include "game/date_stamp.h"

constexpr int kMaxGames = 10000;
constexpr int kBallEntries = 13;   // entry 0 unused, 1..10 frames, 11..12 the tenth frame's extra balls
constexpr int kScoreEntries = 11;  // cumulative score after frames 0..10
constexpr int kCommentBytes = 20;

struct BallPair {
    std::int16_t first_ball;
    std::int16_t second_ball;
};

// One frame as the game file stores it.
struct BallMarks {
    std::int16_t first_ball;
    std::int16_t second_ball;
    std::int16_t split;
};

struct GameRecord {
    DateStamp date;                      // year, month, day only
    BallPair ball[kBallEntries];
    std::int16_t split[kBallEntries];    // 1: the first ball left a split
    std::int16_t score[kScoreEntries];
    std::int16_t average;                // running average after this game, in list order
    std::int32_t total;                  // running total after this game, in list order
    char comment[kCommentBytes + 1];     // Shift-JIS, terminated
    // A practice game: scored and shown, counted in no average, no series
    // and no statistics. Kept beside the game file, not in it. (Here, in
    // the byte after the comment, the record packs into 200 bytes.)
    bool practice;
    // The pins left standing after the first [0] and second [1] ball of each
    // entry: kLeaveRecorded with one bit per standing pin (bit p-1: pin p);
    // 0 where no leave is recorded. Kept beside the game file, not in it.
    std::uint16_t leave[kBallEntries][2];
    // Bit foul_bit(entry, ball): that ball was a foul, counted 0 pins. Only
    // balls thrown with a count of 0 carry it (keep_sound_fouls). Kept
    // beside the game file, not in it.
    std::uint32_t foul;
};

constexpr std::uint16_t kLeaveRecorded = 0x8000;

// The foul bit of entry (1..12) ball (0 first, 1 second).
constexpr std::uint32_t foul_bit(int entry, int ball) { return std::uint32_t{1} << (2 * entry + ball); }
// The bits of every entry's first ball.
constexpr std::uint32_t kFirstBallFouls = 0x01555554u;  // entries 1..12, ball 0
inline bool is_foul(const GameRecord& g, int entry, int ball) { return (g.foul & foul_bit(entry, ball)) != 0; }
inline void set_foul(GameRecord& g, int entry, int ball, bool foul) {
    if (foul) g.foul |= foul_bit(entry, ball);
    else g.foul &= ~foul_bit(entry, ball);
}
// Drops the foul flag of every ball that is not thrown (see the tenth
// frame's layout) or that counts pins: a game changed since keeps only
// the fouls that still hold. Returns whether any foul is left.
bool keep_sound_fouls(GameRecord& game);

// Frames are 0..12 (0..10 for scores); callers keep them so.

// first_ball + second_ball, computed without 16-bit wrap.
inline std::int32_t frame_pins(const GameRecord& g, int frame) {
    return std::int32_t{g.ball[frame].first_ball} + g.ball[frame].second_ball;
}
inline bool is_strike(const GameRecord& g, int frame) { return g.ball[frame].first_ball == 10; }
inline bool is_spare(const GameRecord& g, int frame) { return !is_strike(g, frame) && frame_pins(g, frame) == 10; }
// The first ball only: a miss on the second ball is no gutter here.
inline bool is_gutter(const GameRecord& g, int frame) { return g.ball[frame].first_ball == 0; }

// Content of one game into another: date (y/m/d), balls, flags, scores, running values, comment, leaves.
void game_copy(GameRecord& destination, const GameRecord& source);

// Year, month and day of the game from stamp; returns stamp.
const DateStamp& game_set_date(GameRecord& game, const DateStamp& stamp);
// The game's year, month and day into stamp; its other fields are untouched.
void game_date(const GameRecord& game, DateStamp& stamp);
// Copies text into the comment; at most 20 bytes are kept.
void set_game_comment(GameRecord& game, const char* text);
// The comment becomes 20 spaces.
void blank_game_comment(GameRecord& game);
// A blank game dated `date` (y/m/d): balls, flags, leaves and fouls of
// frames 1..12 zero, no practice game, comment 20 spaces. Entry 0, scores and running values are left.
void init_blank_game(GameRecord& game, const DateStamp& date);
