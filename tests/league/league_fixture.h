#pragma once
// The league night worked by hand: two teams of four, three games, 90 % of
// 220, twelve league games behind every bowler; team B's fourth bowler is
// absent. The games are typed as scores, or given ball by ball.
#include <string>
#include <vector>

#include "league/league.h"

namespace league_fixture {

struct Bowler {
    const char* name;
    int pins;            // over 12 games before the night
    int games[3];        // the night's; all 0 for the absent bowler
};

inline const Bowler kTeamA[] = {
    {"Alice", 2249, {201, 178, 215}},
    {"Bert", 1975, {155, 182, 149}},
    {"Cora", 1815, {160, 139, 171}},
    {"Dan", 1543, {118, 142, 125}},
};
inline const Bowler kTeamB[] = {
    {"Eve", 2443, {224, 197, 189}},
    {"Finn", 2117, {168, 190, 181}},
    {"Gus", 1706, {151, 133, 160}},
    {"Hal", 1433, {0, 0, 0}},  // absent
};

inline League make_league() {
    League league;
    league.name = "Tuesday Mixed";
    league.rules.handicap = LeagueHandicap{true, 220, 90, std::nullopt};
    league.rules.team_size = 4;
    const char* team_names[] = {"Pin Pals", "Split Happens"};
    const Bowler* lineups[] = {kTeamA, kTeamB};
    for (int t = 0; t < 2; ++t) {
        LeagueTeam team;
        team.number = t + 1;
        team.name = team_names[t];
        for (int k = 0; k < 4; ++k) {
            LeagueBowler b;
            b.name = lineups[t][k].name;
            b.place = k + 1;
            b.prior_games = 12;
            b.prior_pins = lineups[t][k].pins;
            team.bowlers.push_back(b);
        }
        league.teams.push_back(team);
    }
    return league;
}

// The night as week 1, the games typed as scores.
inline League make_night() {
    League league = make_league();
    LeagueWeek week;
    week.number = 1;
    week.year = 2027;
    week.month = 1;
    week.day = 5;
    week.matches.push_back({1, 2});
    add_match_places(league, week, week.matches[0]);
    for (NightPlace& p : week.places) {
        const Bowler& b = (p.team == 1 ? kTeamA : kTeamB)[p.place - 1];
        if (p.team == 2 && p.place == 4) {
            p.status = PlaceStatus::Absent;
            continue;
        }
        for (int g = 0; g < 3; ++g) {
            p.games[g].kind = NightGame::Kind::Score;
            p.games[g].score = b.games[g];
        }
    }
    league.weeks.push_back(week);
    return league;
}

}  // namespace league_fixture
