#pragma once
// The league's weekly sheet (--standings), in UTF-8: the header (the
// league, the week of the season, its date), the team standings after the
// week, the review of the week's matches, the highlights of the week and of
// the season, and each team's roster with every bowler's average and
// handicap for the week after it.
#include <optional>
#include <string>
#include <vector>

#include "league/highlights.h"
#include "league/standings.h"

// A match of the week the sheet reviews, and the points each side took
// (against the bye or a forfeit, by the target; the bye takes none).
struct MatchReview {
    int lane_pair = 0;            // 1: lanes 1 and 2, ...; 0: none told
    MatchFigures figures;
    MatchPoints points[2];
};

// A line of a team's roster: one of the team's bowlers, or a substitute or
// a vacancy of the team's lineup in the week reviewed.
struct RosterLine {
    std::string name;             // empty: a vacancy
    bool rostered = true;         // one of the team's bowlers
    // Rostered: the average and handicap for the week after the sheet's,
    // league games and pins (those before the file's weeks included), and
    // the high game and series (scratch) of the weeks counted.
    std::optional<int> average;
    int handicap = 0;
    std::int32_t pins = 0;
    int games = 0;
    BowlerHighs highs;
    // The week reviewed: whether the line bowled in it, how, and its games
    // (an absentee's and a vacancy's the fixed scores), as the night has them.
    bool bowled = false;
    PlaceStatus status = PlaceStatus::Present;
    int scores[kMaxNightGames] = {};
    bool complete[kMaxNightGames] = {};
    bool started[kMaxNightGames] = {};
    std::int32_t series = 0, series_handicap = 0;
};

struct TeamRoster {
    int team = 0;
    std::string name;
    std::vector<RosterLine> lines;  // by lineup place: the place's bowler, then its substitute or vacancy
};

struct StandingsSheet {
    std::string league;
    int week = 0;                 // the last week counted; 0: before the first
    int weeks = 0;                // the weeks of the season
    int year = 0, month = 0, day = 0;  // the date of `week`
    bool cancelled = false;       // `week` is one the season cancels
    int games = 0;                // games a night
    std::vector<TeamStanding> teams;
    std::vector<BowlerStanding> bowlers;  // team by team, in lineup order
    std::vector<std::string> team_names;  // parallel to the league's teams: bowlers' team names by number
    std::vector<int> team_numbers;
    std::vector<MatchReview> review;      // the matches of `week`, in the week's order
    Highlights week_highs, season_highs;  // of `week`, and of every week counted
    std::vector<TeamRoster> rosters;      // in team number order
};

// The sheet after the first `weeks` weeks of the league.
StandingsSheet standings_sheet(const League& league, std::size_t weeks);

// The page for an 80-column terminal and the printer; ½ for a half point,
// "=" after a shared place, "*" after a first place a roll-off decides; in
// the rosters "a" after an absentee's score and "v" after a vacancy's.
std::string standings_text(const StandingsSheet& sheet);
// One object: league, week, weeks, date, games, standings[] and bowlers[]
// (half points and % won as decimals, an average not yet had as null), then
// review, highlights and rosters[].
std::string standings_json(const StandingsSheet& sheet);
// One HTML5 page, whole in itself, the report's style; readable on a phone
// (where the averages, scratch pins and highs give way) and in print.
std::string standings_html(const StandingsSheet& sheet);

// "lanes 1-2" of a lane pair; empty for none.
std::string lanes_text(int lane_pair);
