#pragma once
// The league's standings sheet (--standings), in UTF-8: the team standings
// after a week and every rostered bowler's average and handicap for the
// week after it.
#include <string>
#include <vector>

#include "league/standings.h"

struct StandingsSheet {
    std::string league;
    int week = 0;                 // the last week counted; 0: before the first
    int weeks = 0;                // the weeks the league holds
    int year = 0, month = 0, day = 0;  // the date of `week`
    std::vector<TeamStanding> teams;
    std::vector<BowlerStanding> bowlers;  // team by team, in lineup order
    std::vector<std::string> team_names;  // parallel to the league's teams: bowlers' team names by number
    std::vector<int> team_numbers;
};

// The sheet after the first `weeks` weeks of the league.
StandingsSheet standings_sheet(const League& league, std::size_t weeks);

// The page for an 80-column terminal; ½ for a half point, "=" after a
// shared place, "*" after a first place a roll-off decides.
std::string standings_text(const StandingsSheet& sheet);
// One object: league, week, weeks, date, standings[] and bowlers[] (half
// points and % won as decimals, an average not yet had as null).
std::string standings_json(const StandingsSheet& sheet);
// One HTML5 page, whole in itself, the report's style; readable on a phone
// (where the averages, scratch pins and highs give way) and in print.
std::string standings_html(const StandingsSheet& sheet);
