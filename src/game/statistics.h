#pragma once
// A player's statistics over every game of their list but the practice
// games, which are counted apart (and in the figures the original's files
// record, which know no practice game).
//
// The counts and pin sums are wider than 16 bits: a table of 10000 games
// exceeds 16 bits in racks and after-strike pins, and pin sums over counts
// read from a file (any 16-bit value) exceed 32 bits in first-ball pins.
#include <cstdint>

struct PlayerGames;

struct PlayerStats {
    std::int16_t high;                 // highest final score
    std::int32_t strikes;              // the tenth frame's extra strikes included
    std::int32_t spares;
    std::int32_t splits;               // split first balls of every rack, spared or not
    std::int32_t gutters;              // first balls of 0 of every rack
    std::int32_t racks;                // first-ball chances: frames 1..10 and the tenth's fresh racks
    std::int32_t total_pins;           // sum of the final scores
    std::int64_t first_ball_pins;      // first balls of every rack, the tenth frame's included
    std::int16_t average;              // total_pins / games, fraction dropped
    std::int64_t after_strike_pins;    // pins after strikes of frames 1..9
    std::int64_t after_spare_pins;     // first balls after spares of frames 1..9
    std::int32_t after_strike_frames;  // strikes of frames 1..9
    std::int32_t after_spare_frames;   // spares of frames 1..9
    std::int32_t games;                // games counted: every game but the practice games
    std::int32_t fouls;                // balls fouled (each counted 0 pins, and no gutter)
    std::int32_t practice_games;
    std::int32_t practice_pins;        // sum of the practice games' final scores
    // Over every game, practice games included: what the original's files
    // (the roster entry, the score sheet) record for the same game file.
    // Read them through every_game_average and every_game_high.
    std::int16_t file_average;
    std::int16_t file_high;
};

// The average and the high game over every game, practice games included
// (with none, average and high themselves).
inline std::int16_t every_game_average(const PlayerStats& s) { return s.practice_games ? s.file_average : s.average; }
inline std::int16_t every_game_high(const PlayerStats& s) { return s.practice_games ? s.file_high : s.high; }

// Every field 0.
void reset_statistics(PlayerStats& stats);
// Scores every game of the player, stores running totals and averages in
// list order and recomputes every field of their statistics. One pass, no
// allocation. A practice game's running total and average are those of the
// counted games before it.
void compute_statistics(PlayerGames& player);
// compute_statistics a game at a time, for games that are not held in a
// list: add_to_statistics each game in list order (scored, its running
// total and average stored in it as compute_statistics stores them), then
// finish_statistics for the player's statistics.
struct StatsTally {
    PlayerStats stats{};
    std::int64_t every_pin = 0;  // all games', practice games included
    int every_game = 0;
};
struct GameRecord;
void add_to_statistics(StatsTally& tally, GameRecord& game);
// The same as compute_scores does it: the game scored, the counts left 0.
void add_to_scores(StatsTally& tally, GameRecord& game);
PlayerStats finish_statistics(const StatsTally& tally);
// The part of compute_statistics that needs the scores alone: every game
// scored, the running totals and averages, the player's total pins, average
// and high game. The counts (strikes, spares, racks and the rest) are left
// 0: for a page that shows none of them (an export, the score sheet).
void compute_scores(PlayerGames& player);
// After the games were only put in another order (a sort): each game's
// running total and average again, in the new order. The scores and every
// figure of the statistics are sums and a maximum over the games, the same
// in any order, and stay as they are.
void compute_running_values(PlayerGames& player);
// total / games with the fraction dropped; 0 for no games.
std::int16_t average_of(std::int64_t total, int games);

// The figures the statistics panel shows, formed from the fields; a division
// by a count of 0 gives 0.
struct StatsFigures {
    int games;
    double strikes_per_game, spares_per_game, gutters_per_game, splits_per_game, fouls_per_game;
    int percent;  // marked frames per rack, integer percent
    double after_strike, after_spare, first_pin;
};

// `games` is the count the figures are per game of (PlayerStats::games).
StatsFigures stats_figures(const PlayerStats& s, int games);
