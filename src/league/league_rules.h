#pragma once
// A league's rules as a record of settings, and the small pure functions
// that read them. Everything is whole numbers: averages drop the fraction,
// handicaps are figured as percent x (basis - average) / 100 with the
// fraction dropped, and points are counted in halves so that a tie that
// splits an odd number of points stays exact.
#include <cstdint>
#include <optional>

// Handicap by the individual method: each bowler's handicap a game; a
// team's handicap is the sum of its lineup's.
struct LeagueHandicap {
    bool on = false;             // false: a scratch league
    int basis = 0;               // 0..300
    int percent = 0;             // 0..100
    std::optional<int> cap;      // the most handicap a game, 0..300; none: no cap
};

// Points for the games and the series won.
struct PointsRule {
    int game = 1;     // points a game won, 0..99
    int series = 1;   // points for the series won, 0..99
};

enum class TieRule {
    Split,  // each side takes half the points
    None,   // nobody takes them
};

struct LeagueRules {
    LeagueHandicap handicap;                 // scratch unless set
    int absent_minus = 10;                   // an absent bowler scores their average - N, N 0..300
    int vacancy_score = 120;                 // a lineup place with no bowler scores this, 0..300
    int bye_minus = 10;                      // against a bye or a forfeit: points for the team average - N a bowler, N 0..300
    PointsRule team_points;                  // by the team's totals (with handicap unless scratch)
    TieRule ties = TieRule::Split;
    std::optional<PointsRule> match_points;  // each bowler against the opponent in the same place
    int establish = 9;                       // league games after which the current average replaces the book, 1..99
    int games = 3;                           // games a night, 1..kMaxNightGames
    int team_size = 4;                       // places in a lineup, 1..kMaxTeamSize
};

constexpr int kMaxNightGames = 5;
constexpr int kMaxTeamSize = 5;
constexpr int kMaxScore = 300;

// ⌊pins ÷ games⌋; none without games.
std::optional<int> league_average(std::int32_t pins, int games);

// The handicap a game for an average: ⌊percent × (basis − average) ÷ 100⌋,
// 0 at or above the basis, at most the cap; 0 in a scratch league.
int handicap(int average, const LeagueHandicap& rule);

// What a bowler brings to a night: the league games bowled before it and
// the entering (book) average.
struct BowlerRecord {
    std::int32_t pins = 0;    // league pins before the night (absentee and vacancy scores never count)
    int games = 0;            // league games before the night
    std::optional<int> book;  // entering average, 0..300
};

// The average a bowler bowls a night on: the current average once
// `establish` league games are bowled, the book average before that, the
// current average without a book; none for a new bowler with neither (who
// bowls on the night's own average, night_average).
std::optional<int> night_average(const BowlerRecord& bowler, int establish);

// The average of the games of the night itself (a new bowler's first night):
// ⌊total ÷ games⌋ of the games given; none without games.
std::optional<int> first_night_average(const int* scores, int count);

// An absent bowler's score a game: average − N, never below 0.
int absentee_score(int average, const LeagueRules& rules);

// Points in halves: the share of `points` each side takes for one contest
// of a against b (totals), by the tie rule.
struct PointsSplit {
    int a_halves = 0;
    int b_halves = 0;
};
PointsSplit contest_points(std::int32_t a, std::int32_t b, int points, TieRule ties);
