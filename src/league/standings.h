#pragma once
// The season's figures out of the weeks a league holds: every bowler's
// average and handicap as of any week, the points of a match against a bye
// or a forfeiting team, and the team standings. Points are in halves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/night_figures.h"
#include "league/schedule.h"

// A match against the bye has kByeTeam (no team has number 0) for team_b.

// Against a bye or a forfeiting team a team earns a game's points only by
// bowling, scratch, at least its team average − N × bowlers, and the
// series points only by the games' number times that.
struct ByeRule {
    int minus = 10;  // N pins a bowler, 0..300 (the league's bye_minus)
};

// A bowler's standing after the first `weeks` weeks of the league (an
// index bound into league.weeks): league games and pins (the games before
// the weeks the file holds included; absentee and vacancy scores never
// count), the average the next week is bowled on, and its handicap.
struct BowlerStanding {
    std::string name;
    int team = 0;
    std::int32_t pins = 0;
    int games = 0;
    std::optional<int> average;  // none: a new bowler with no game and no book
    int handicap = 0;
};
BowlerStanding bowler_standing(const League& league, const std::string& name, std::size_t weeks);

// Every rostered bowler, team by team in lineup order.
std::vector<BowlerStanding> bowler_standings(const League& league, std::size_t weeks);

// Whether a side of a figured match forfeits: no bowler of it bowled (every
// place absent or vacant), or there is no team (the bye).
bool side_forfeits(const MatchFigures& m, int side);

// A side's points for one match, in halves: won, lost, and unearned (points
// it could have won against a bye or a forfeit but did not bowl for).
struct MatchPoints {
    int won = 0, lost = 0, unearned = 0;
};
// The points of both sides. Two teams that bowl: as the night figures them.
// A team that bowls against a bye or a forfeiting team: each game and the
// series (and each place's match points, against the place's own average −
// N) earned by the target, the rest unearned. A forfeiting team loses every
// point of the match; against a bye it earns nothing. The bye itself has
// no points.
void match_points(const MatchFigures& m, const LeagueRules& rules, const ByeRule& bye, MatchPoints out[2]);

// A team's line of the standings.
struct TeamStanding {
    int place = 0;                // 1..; teams equal on points share a place (1, 2, 2, 4)
    bool tied = false;            // another team shares the place
    bool roll_off = false;        // a tie for first: a roll-off decides it
    int team = 0;
    std::string name;
    int won = 0, lost = 0, unearned = 0;   // halves
    int pct_won_tenths = 0;       // won ÷ (won + lost + unearned), in tenths of a percent, rounded half up
    int average = 0;              // the sum of the lineup's averages for the next week
    int handicap = 0;             // the sum of their handicaps
    std::int32_t pins_handicap = 0, pins_scratch = 0;
    std::int32_t high_game_handicap = 0, high_series_handicap = 0;
    std::int32_t high_game_scratch = 0, high_series_scratch = 0;
};

// The standings after the first `weeks` weeks: ordered by points won, then
// pins with handicap, then team number. A week without matches (cancelled)
// adds nothing; a game not yet in earns no points and no pins.
std::vector<TeamStanding> figure_standings(const League& league, std::size_t weeks);

// won ÷ (won + lost + unearned) in tenths of a percent, rounded half up;
// 0 with no points at stake.
int pct_won_tenths(int won, int lost, int unearned);

// Percent in tenths as text: "62.5".
std::string tenths_text(int tenths);
