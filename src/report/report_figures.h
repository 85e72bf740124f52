#pragma once
// The bowler's report: figures over the current player's games (table
// order), or over the games of a range of dates as if they were the whole
// table. Counts only; the rates are formed when the report is written.
// Practice games are in no figure but their own (practice_*).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pins/leave_figures.h"

// Dates as one ordered number: year * 10000 + month * 100 + day.
using DateKey = std::int64_t;

struct ReportRange {
    std::optional<DateKey> since;  // inclusive
    std::optional<DateKey> until;  // inclusive
};

// The league handicap: max(0, (basis - whole average) * percent / 100).
struct HandicapRule {
    int basis;    // 0..999
    int percent;  // 0..100
};

// Made out of chances.
struct Tally {
    std::int64_t made = 0;
    std::int64_t chances = 0;
};

// The games of one date (series), month or year.
struct PeriodFigures {
    DateKey key = 0;                // the date, or year * 100 + month, or year
    int games = 0;
    std::int64_t total = 0;
    int high_game = 0;
    Tally strikes, spares;
    Tally single_pins, splits;
};

// One game of the range, in table order.
struct GameFigure {
    int number;       // its index among the current player's games, as the game screen shows it
    DateKey date;
    int score;
};

struct ReportFigures {
    int games = 0;
    std::int64_t total = 0;
    int high_game = 0, low_game = 0;  // meaningful when games > 0
    int games_200 = 0, games_300 = 0;
    Tally strikes;                  // chances: every rack
    Tally spares;                   // chances: racks with a second ball and no strike
    Tally single_pins;              // spare chances whose first ball left one pin
    Tally splits;                   // spare chances whose first ball is marked a split
    std::int64_t open_frames = 0;
    int clean_games = 0;
    std::int64_t first_ball_pins = 0;  // over every rack: strikes.chances
    std::int64_t first_balls[11] = {};  // racks whose first ball took 0..10 pins
    std::int64_t fouls = 0;             // balls fouled (each counted 0 pins)
    std::int64_t first_ball_fouls = 0;  // of them first balls on a rack: part of first_balls[0]
    int best_strike_run = 0;
    std::int64_t last_10_total = 0, last_30_total = 0;
    int last_10_games = 0, last_30_games = 0;
    std::optional<std::int64_t> high_series;  // best three games in a row of one date
    std::vector<PeriodFigures> series;        // dates of two games or more, in date order
    std::vector<PeriodFigures> months;        // key year * 100 + month, in order
    std::vector<PeriodFigures> years;         // key year, in order
    DateKey first_date = 0, last_date = 0;    // earliest and latest date of the games
    std::vector<GameFigure> game_list;        // every game of the range, table order
    LeaveFigures leaves;                      // over the games of the range that have leaves
    // The practice games of the range, apart: table order.
    int practice_games = 0;
    std::int64_t practice_total = 0;
    int practice_high = 0;                    // meaningful when practice_games > 0
    std::vector<GameFigure> practice_list;
};

DateKey date_key_of(int year, int month, int day);
// The figures of the current player's games (already scored) within range.
ReportFigures compute_report(const ReportRange& range);

// What one game of the range adds to the figures of its date, month and
// year, kept small (a game has at most 12 racks, a byte holds each count):
// the figures of ten thousand games are gathered in one pass over them.
struct DatedGame {
    // The date's key: a 16-bit year, month and day keep it within 32 bits.
    std::int32_t key;
    std::int32_t score;
    std::uint8_t strikes_made, strikes, spares_made, spares, single_pins_made, single_pins, splits_made, splits;
};
// compute_report a game at a time, for games not held in a list:
// add_to_report each game in table order (scored, with its leaves and
// marks; index its place among the player's games), then finish_report.
struct ReportTally {
    ReportRange range;
    ReportFigures figures;
    std::vector<DatedGame> games;  // those of the range, practice games aside
};
struct GameRecord;
void add_to_report(ReportTally& tally, const GameRecord& game, int index);
ReportFigures finish_report(ReportTally& tally);

// 100 * made / chances; none when chances is 0.
std::optional<double> percent_of(const Tally& t);
// a / b; none when b is 0.
std::optional<double> quotient(std::int64_t a, std::int64_t b);
// The handicap for the whole average of the figures; none without games.
std::optional<int> handicap_of(const ReportFigures& r, const HandicapRule& rule);
