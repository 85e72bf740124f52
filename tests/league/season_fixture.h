#pragma once
// The league night's two teams of four carried on over three weeks with a
// third team, so that a team has the bye each week (the round robin of
// three): week 1 Pin Pals v Split Happens (Hal absent), Gutter Gang v the
// bye with its fourth place vacant; week 2 Split Happens v Gutter Gang with
// a substitute for Hal and Lou, a new bowler, in Gutter Gang's fourth place,
// Pin Pals v the bye; week 3 Gutter Gang v Pin Pals, Split Happens v the bye.
#include <initializer_list>

#include "league/schedule.h"
#include "league_fixture.h"

namespace season_fixture {

inline void set_games(LeagueWeek& week, int team, int place, std::initializer_list<int> games) {
    NightPlace* p = find_place(week, team, place);
    int g = 0;
    for (const int score : games) {
        p->games[g].kind = NightGame::Kind::Score;
        p->games[g++].score = score;
    }
}

inline LeagueWeek make_week(const League& league, int number, std::initializer_list<LeagueMatch> matches) {
    LeagueWeek week;
    week.number = number;
    week.year = 2027;
    week.month = 1;
    week.day = 5 + 7 * (number - 1);
    for (const LeagueMatch& m : matches) {
        week.matches.push_back(m);
        add_match_places(league, week, m);
    }
    return week;
}

inline League make_season() {
    League league = league_fixture::make_night();
    LeagueTeam gang;
    gang.number = 3;
    gang.name = "Gutter Gang";
    const struct {
        const char* name;
        int pins;
    } roster[] = {{"Ivy", 1920}, {"Jack", 1800}, {"Kim", 2040}};  // 160 150 170 over 12 games
    for (int k = 0; k < 3; ++k) {
        LeagueBowler b;
        b.name = roster[k].name;
        b.place = k + 1;
        b.prior_pins = roster[k].pins;
        b.prior_games = 12;
        gang.bowlers.push_back(b);
    }
    league.teams.push_back(gang);

    // Week 1: the night of the fixture, and Gutter Gang against the bye, a place vacant.
    LeagueWeek& w1 = league.weeks[0];
    w1.matches.push_back({3, kByeTeam});
    add_match_places(league, w1, w1.matches.back());
    set_games(w1, 3, 1, {170, 150, 160});
    set_games(w1, 3, 2, {140, 120, 150});
    set_games(w1, 3, 3, {180, 150, 175});

    // A new bowler joins Gutter Gang's fourth place from week 2.
    LeagueBowler lou;
    lou.name = "Lou";
    lou.place = 4;
    league.teams[2].bowlers.push_back(lou);

    LeagueWeek w2 = make_week(league, 2, {{2, 3}, {1, kByeTeam}});
    NightPlace* sam = find_place(w2, 2, 4);
    sam->status = PlaceStatus::Sub;
    sam->bowler = "Sam";
    sam->sub_book = 150;
    set_games(w2, 2, 1, {210, 190, 200});
    set_games(w2, 2, 2, {180, 170, 175});
    set_games(w2, 2, 3, {150, 140, 145});
    set_games(w2, 2, 4, {140, 160, 150});
    set_games(w2, 3, 1, {165, 170, 155});
    set_games(w2, 3, 2, {150, 145, 160});
    set_games(w2, 3, 3, {170, 180, 160});
    set_games(w2, 3, 4, {145, 162, 131});
    set_games(w2, 1, 1, {190, 180, 200});
    set_games(w2, 1, 2, {160, 170, 150});
    set_games(w2, 1, 3, {150, 160, 140});
    set_games(w2, 1, 4, {130, 120, 125});
    league.weeks.push_back(w2);

    LeagueWeek w3 = make_week(league, 3, {{3, 1}, {2, kByeTeam}});
    set_games(w3, 3, 1, {170, 160, 150});
    set_games(w3, 3, 2, {150, 160, 140});
    set_games(w3, 3, 3, {170, 180, 160});
    set_games(w3, 3, 4, {140, 150, 130});
    set_games(w3, 1, 1, {180, 170, 175});
    set_games(w3, 1, 2, {150, 160, 140});
    set_games(w3, 1, 3, {140, 150, 145});
    set_games(w3, 1, 4, {120, 130, 110});
    set_games(w3, 2, 1, {200, 210, 190});
    set_games(w3, 2, 2, {170, 160, 180});
    set_games(w3, 2, 3, {140, 150, 130});
    set_games(w3, 2, 4, {110, 100, 120});
    league.weeks.push_back(w3);
    return league;
}

}  // namespace season_fixture
