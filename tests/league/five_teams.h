#pragma once
// Five teams of one bowler, one game a night, every bowler on a book of 150.
#include <string>

#include "league/league.h"

// Team t is named `team_prefix` and t; its bowler is bowlers[t - 1].
inline League five_teams_of_one(const std::string& team_prefix, const char* const (&bowlers)[5]) {
    League league;
    league.name = "Five";
    league.rules.team_size = 1;
    league.rules.games = 1;
    for (int t = 1; t <= 5; ++t) {
        LeagueTeam team;
        team.number = t;
        team.name = team_prefix + std::to_string(t);
        LeagueBowler b;
        b.name = bowlers[t - 1];
        b.book = 150;
        team.bowlers.push_back(b);
        league.teams.push_back(team);
    }
    return league;
}
