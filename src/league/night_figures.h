#pragma once
// A match's figures on a week's night, worked out of the league: each
// place's average, handicap, scores and series; each team's scratch,
// handicap and total a game and for the series; the points. Games still
// being entered count as they stand; points are given for a game once both
// teams' games are in, for the series once every game is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"

struct PlaceFigures {
    int team = 0, place = 0;
    std::string name;               // the bowler, the substitute, or empty for a vacancy
    PlaceStatus status = PlaceStatus::Present;
    std::optional<int> average;     // the average bowled on; none: a vacancy, or a new bowler before a game is in
    bool first_night = false;       // a new bowler, on the night's own average
    int handicap = 0;               // a game
    int scores[kMaxNightGames] = {};   // as they stand; the fixed score for an absentee or a vacancy
    bool complete[kMaxNightGames] = {};
    bool started[kMaxNightGames] = {};  // a ball or a score is in (always for a fixed score)
    int games = 0;                  // games in
    std::int32_t series = 0;        // the scores of the games in
    std::int32_t series_handicap = 0;  // series + handicap a game in
    int match_won = 0, match_lost = 0;  // match points, in halves
};

struct TeamGameFigures {
    std::int32_t scratch = 0, handicap = 0, total = 0;
    bool complete = false;          // every place's game is in
    bool started = false;           // a bowler's game of it is begun (fixed scores aside)
};

struct TeamFigures {
    int number = 0;
    std::string name;
    TeamGameFigures games[kMaxNightGames];
    TeamGameFigures series;         // complete when every game is
    int won = 0, lost = 0;          // points in halves, match points included
};

struct MatchFigures {
    int games = 0;                  // games a night
    TeamFigures teams[2];           // team_a, team_b
    std::vector<PlaceFigures> places;  // team_a's places in order, then team_b's
};

// What a bowler (by name) brought to week `before_week` (an index into
// league.weeks; weeks.size() for after the last): the prior games and every
// game in, bowled present, in the weeks before it.
BowlerRecord bowler_record(const League& league, const std::string& name, std::size_t before_week);

// The figures of a match of week `week_index`. The match's teams must be
// in the league, or team_b the bye (its places vacant, its name "(bye)");
// places missing from the week count as the lineup has them. Against the
// bye or a team with nobody bowling the points are match_points' (league/
// standings.h).
MatchFigures figure_match(const League& league, std::size_t week_index, const LeagueMatch& match);

// Points in halves as text: "3", "2½" (text) or "2.5" (JSON).
std::string points_text(int halves, bool json);

// A week's sheet: every match of the week, figured.
struct WeekFigures {
    std::string league;             // the league's name
    int week = 0;
    int year = 0, month = 0, day = 0;
    std::vector<MatchFigures> matches;
};
WeekFigures figure_week(const League& league, std::size_t week_index);

// "present", "absent", "vacancy", "sub".
const char* status_name(PlaceStatus status);
