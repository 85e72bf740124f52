#pragma once
// The current player's games in memory: one GameRecord per game, each owned
// by its slot of the one GameTable. Every other module reaches a game by its
// index (0..count-1) and a frame number; none keeps a reference to a record.
#include <cstdint>
#include <memory>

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
    std::int16_t average;                // running average after this game, table order
    std::int32_t total;                  // running total after this game, table order
    char comment[kCommentBytes + 1];     // Shift-JIS, terminated
    // The pins left standing after the first [0] and second [1] ball of each
    // entry: kLeaveRecorded with one bit per standing pin (bit p-1: pin p);
    // 0 where no leave is recorded. Kept beside the game file, not in it.
    std::uint16_t leave[kBallEntries][2];
};

constexpr std::uint16_t kLeaveRecorded = 0x8000;

struct GameTable {
    std::unique_ptr<GameRecord> slot[kMaxGames];  // slots 0..count-1 hold the games
    std::int16_t count = 0;
    std::int16_t selected = 0;   // the game highlighted in the list
    std::int16_t top = 0;        // the game on the first list row
    std::int16_t page_size = 6;
};

extern GameTable& game_table;  // never destroyed

// A new record, or null after "can't allocate memory" and CONT.
std::unique_ptr<GameRecord> game_alloc();
// The record in slot `index` becomes a blank game dated like game index-1
// (today for index 0): balls and flags of frames 1..12 zero, comment 20 spaces.
void game_init_blank(int index);
// Releases every record, zeroes the statistics; count and selected 0, top kept.
// Records stand only in slots 0..count-1 and right after them (a game being
// entered): slots after the first empty one past count are never filled.
void games_free_all();
// Content of one game into another: date (y/m/d), balls, flags, scores, running values, comment, leaves.
void game_copy(GameRecord& destination, const GameRecord& source);

const DateStamp& game_set_date(int index, const DateStamp& stamp);
void game_date(int index, DateStamp& stamp);  // year, month, day only
// Copies text into the comment; at most 20 bytes are kept.
void set_game_comment(int index, const char* text);
void blank_game_comment(int index);

// The record of game index. Callers keep index within 0..count-1 (or the
// slot of a game being entered) and frames within 0..12 (0..10 for scores).
inline GameRecord& game_record(int index) { return *game_table.slot[index]; }

inline std::int16_t first_ball(int index, int frame) { return game_record(index).ball[frame].first_ball; }
inline std::int16_t set_first_ball(int index, int frame, std::int16_t pins) { return game_record(index).ball[frame].first_ball = pins; }
inline std::int16_t second_ball(int index, int frame) { return game_record(index).ball[frame].second_ball; }
inline std::int16_t set_second_ball(int index, int frame, std::int16_t pins) { return game_record(index).ball[frame].second_ball = pins; }
inline std::int16_t split_flag(int index, int frame) { return game_record(index).split[frame]; }
inline std::int16_t set_split_flag(int index, int frame, std::int16_t flag) { return game_record(index).split[frame] = flag; }
inline std::int16_t frame_score(int index, int frame) { return game_record(index).score[frame]; }
inline std::int16_t set_frame_score(int index, int frame, std::int16_t value) { return game_record(index).score[frame] = value; }
inline std::int16_t add_frame_score(int index, int frame, std::int16_t delta) {
    std::int16_t& s = game_record(index).score[frame];
    s = static_cast<std::int16_t>(s + delta);
    return s;
}
inline std::int16_t game_average(int index) { return game_record(index).average; }
inline std::int32_t game_total(int index) { return game_record(index).total; }
inline const char* game_comment(int index) { return game_record(index).comment; }

// first_ball + second_ball, computed without 16-bit wrap.
inline std::int32_t frame_pins(int index, int frame) {
    const BallPair& b = game_record(index).ball[frame];
    return std::int32_t{b.first_ball} + b.second_ball;
}
inline bool is_strike(int index, int frame) { return first_ball(index, frame) == 10; }
inline bool is_spare(int index, int frame) { return !is_strike(index, frame) && frame_pins(index, frame) == 10; }
inline bool is_gutter(int index, int frame) { return first_ball(index, frame) == 0; }

// The last game selected and on the last list row; nothing with no games.
void select_last_game();
