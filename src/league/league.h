#pragma once
// A league as a value: its name, rules, teams with their lineups, and the
// weeks bowled (each week's matches, who bowled each lineup place, and the
// games). The league file (files/league_file.h) reads and writes it whole;
// the night's figures (league/night_figures.h) are worked out of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/current_games.h"
#include "league/league_rules.h"

constexpr int kMaxTeams = 40;
constexpr int kMaxWeeks = 200;
constexpr int kMaxBowlerNameBytes = 24;  // in Shift-JIS, as the screens show it
constexpr int kMaxTeamNameBytes = 24;
constexpr int kMaxLeagueNameBytes = 40;

struct LeagueBowler {
    std::string name;          // UTF-8, 1..kMaxBowlerNameBytes in Shift-JIS; unique in the league
    std::string player;        // the Kegwise player (Shift-JIS, the name rules) whose history the games join; empty: none
    int place = 1;             // lineup place, 1..team_size, one bowler a place
    std::optional<int> book;   // entering average, 0..300
    std::int32_t prior_pins = 0;  // league games bowled before the weeks the file holds
    int prior_games = 0;
};

struct LeagueTeam {
    int number = 1;            // 1..kMaxTeams, unique
    std::string name;          // UTF-8, 1..kMaxTeamNameBytes in Shift-JIS
    std::vector<LeagueBowler> bowlers;  // in place order
};

enum class PlaceStatus { Present, Absent, Vacancy, Sub };

// One bowler's game of a night.
struct NightGame {
    enum class Kind { None, Balls, Score };
    Kind kind = Kind::None;
    int score = 0;             // Score: the total typed from a sheet, 0..300
    GameRecord balls{};        // Balls: the balls so far, scored (score[frames] the running score)
    int frames = 0;            // Balls: frames entered, 0..10; 10: the game is complete
    bool posted = false;       // Balls, complete: appended to the bowler-player's game file
};

// One lineup place of a team on a week's night.
struct NightPlace {
    int team = 1;
    int place = 1;
    PlaceStatus status = PlaceStatus::Present;
    std::string bowler;        // Present, Absent: the team's bowler; Sub: the substitute's name
    std::optional<int> sub_book;  // Sub: the substitute's book average
    NightGame games[kMaxNightGames];
};

// The opponent of a team with a bye (no team has number 0).
constexpr int kByeTeam = 0;

struct LeagueMatch {
    int team_a = 1;
    int team_b = 2;            // kByeTeam: team_a bowls against the bye
    int lane_pair = 0;         // 1: lanes 1 and 2, 2: lanes 3 and 4, ...; 0: the bye, or not known
};

constexpr int kMaxLanePair = 99;
constexpr int kMaxWeekGap = 99;  // days between a season's weeks

struct LeagueWeek {
    int number = 1;            // 1.., ascending
    int year = 0, month = 0, day = 0;
    std::vector<LeagueMatch> matches;  // a team in at most one
    std::vector<NightPlace> places;    // of the matched teams, in team and place order
};

// A week of the season bowled on another date than its turn gives it.
struct MovedWeek {
    int week = 1;
    int year = 0, month = 0, day = 0;
};

// The season the league bowls: how many weeks, the first week's date and
// the days from one week to the next; the weeks cancelled (no one bowls,
// the round robin goes on the week after), moved to another date, and
// bowled as position rounds (the teams paired by the standings). Week
// numbers in the lists are 1..weeks, each list ascending, a week cancelled
// in no other list.
struct LeagueSeason {
    int weeks = 0;             // 0: no season set; else 1..kMaxWeeks
    int year = 0, month = 0, day = 0;  // week 1's date
    int gap_days = 7;          // 1..kMaxWeekGap
    std::vector<int> cancelled;
    std::vector<MovedWeek> moved;
    std::vector<int> position;
};

struct League {
    std::string name;          // UTF-8, 1..kMaxLeagueNameBytes
    LeagueRules rules;
    LeagueSeason season;
    std::vector<LeagueTeam> teams;   // in number order
    std::vector<LeagueWeek> weeks;   // in number order
};

// Look-ups; null when there is none.
const LeagueTeam* find_team(const League& league, int number);
const LeagueBowler* find_bowler(const LeagueTeam& team, const std::string& name);
const LeagueBowler* bowler_at(const LeagueTeam& team, int place);
NightPlace* find_place(LeagueWeek& week, int team, int place);
const NightPlace* find_place(const LeagueWeek& week, int team, int place);

// Whether a night's game is in: a score typed or every frame entered.
inline bool game_complete(const NightGame& g) {
    return g.kind == NightGame::Kind::Score || (g.kind == NightGame::Kind::Balls && g.frames >= 10);
}
// The game's score as it stands: the score typed, the running score of the
// frames entered, 0 before any ball.
int game_score_so_far(const NightGame& g);

// A week's places of a match's teams, made from the lineups: each rostered
// bowler present at their place, a place without a bowler vacant (as is
// one whose bowler the week has at another place already). Places the week
// has are kept.
void add_match_places(const League& league, LeagueWeek& week, const LeagueMatch& match);

// Whether a night game's balls are ones the night screen can have entered:
// every entry 0..10 pins with its two balls 10 at most, a strike's second
// ball 0, a split only on a first ball that is no strike; no ball after the
// frame being entered (frames + 1); the tenth frame's extra entries only as
// the tenth frame uses them.
bool night_balls_sound(const GameRecord& game, int frames);

// Whether a text can be a name in the league (a bowler's, a team's, the
// league's): UTF-8 with no control character and no blank at either end,
// every character one Shift-JIS has, 1..limit bytes in Shift-JIS.
bool league_name_fits(std::string_view utf8, std::size_t limit);
