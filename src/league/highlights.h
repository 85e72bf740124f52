#pragma once
// The league bowlers' nights and their highs: each night a rostered bowler
// bowled (absentee, vacancy and substitutes' scores are no bowler's), and
// the high games and series, scratch and with handicap, of a week or of the
// season, every bowler who shares a high named.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"

// One league bowler's night, as the night's figures have it.
struct BowlerNight {
    std::string name;
    int team = 0;
    std::size_t week = 0;           // the index into league.weeks
    int handicap = 0;               // a game
    int games = 0;                  // games a night
    int scores[kMaxNightGames] = {};
    bool complete[kMaxNightGames] = {};
    bool series_complete = false;   // every game of the night is in
    std::int32_t series = 0;        // scratch, of the games in
};

// The nights of the first `weeks` weeks, week by week in the weeks' match
// and place order; games still being entered are not complete.
std::vector<BowlerNight> bowler_nights(const League& league, std::size_t weeks);

// A high: the score and every bowler who has it, each named once, in the
// order they first bowled it. No names: nobody has bowled.
struct HighMark {
    std::int32_t score = 0;
    std::vector<std::string> names;
};

struct Highlights {
    HighMark game_scratch, game_handicap;
    HighMark series_scratch, series_handicap;
};

// The highs of the nights of weeks [from, to) (indexes into league.weeks):
// complete games, and series whose every game is in.
Highlights figure_highlights(const std::vector<BowlerNight>& nights, std::size_t from, std::size_t to);

// One bowler's highs over the nights (by name), scratch; none without a
// complete game, or a complete series.
struct BowlerHighs {
    std::optional<std::int32_t> game, series;
};
BowlerHighs bowler_highs(const std::vector<BowlerNight>& nights, const std::string& name);
