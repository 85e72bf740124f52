#pragma once
// A season's schedule: a round robin of the teams over the weeks, each
// match on a pair of lanes that turns from week to week, a bye against
// the missing team when the count is odd. Cancelled weeks bowl nothing and
// the round robin goes on the week after; position rounds pair the teams
// by the standings (1st v 2nd, 3rd v 4th, ...).
#include <vector>

// The opponent of a team with a bye.
constexpr int kByeTeam = 0;

struct ScheduledMatch {
    int team_a = 0;     // the team on the pair's left lane
    int team_b = 0;     // kByeTeam: team_a has the bye
    int lane_pair = 0;  // 1: lanes 1 and 2, 2: lanes 3 and 4, ...; 0 for a bye
};

struct ScheduledWeek {
    enum class Kind { Round, Cancelled, Position };
    int number = 1;     // the week, 1..
    Kind kind = Kind::Round;
    int round = 0;      // Round: the round of the round robin, 0..; repeats after every team has met every other
    std::vector<ScheduledMatch> matches;  // Round: the pairs in lane order, byes last; empty otherwise
};

// The matches of one round of the round robin of `teams` (team numbers):
// round r of teams.size() - 1 rounds (teams.size() with a bye), taken
// modulo. Every team meets every other once in a cycle of rounds; each
// match takes the free lane pair its teams have bowled on least in the
// rounds before, so that over the season every team goes round the lanes;
// the first team changes sides from round to round. Fewer than two teams: only a bye, or nothing.
std::vector<ScheduledMatch> round_robin_round(const std::vector<int>& teams, int round);

// A season of `weeks` weeks: the round robin's rounds in order, the weeks in
// `cancelled` and `position` (week numbers) taking no round.
std::vector<ScheduledWeek> schedule_season(const std::vector<int>& teams, int weeks, const std::vector<int>& cancelled,
                                           const std::vector<int>& position);

// A position round: the teams in standings order (first place first) meet
// in pairs, 1st v 2nd on lane pair 1, 3rd v 4th on lane pair 2, ...; the
// last team has the bye when the count is odd.
std::vector<ScheduledMatch> position_round(const std::vector<int>& teams_by_place);
