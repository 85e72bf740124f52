/*
 * Stateless whole-number arithmetic for averages, handicaps, absentee scores and points, where an
 * average that cannot be figured comes back as none for the caller to deal with.
 */
#include "league/league_rules.h"

#include <algorithm>

std::optional<int> league_average(std::int32_t pins, int games) {
    if (games <= 0) return std::nullopt;
    return static_cast<int>(pins / games);
}

int handicap(int average, const LeagueHandicap& rule) {
    if (!rule.on || average >= rule.basis) return 0;
    // Multiplying before dividing keeps the precision: basis 200, average 155 and 90 percent give
    // 4050 / 100, so 40.
    const int h = rule.percent * (rule.basis - average) / 100;  // both factors >= 0: the division truncates down
    return rule.cap ? std::min(h, *rule.cap) : h;
}

std::optional<int> night_average(const BowlerRecord& bowler, int establish) {
    // Without a book the current average serves from the first game on, however few games there
    // are.
    if (bowler.games >= establish || (!bowler.book && bowler.games > 0))
        return league_average(bowler.pins, bowler.games);
    return bowler.book;
}

std::optional<int> first_night_average(const int* scores, int count) {
    std::int32_t total = 0;
    for (int k = 0; k < count; ++k) total += scores[k];
    return league_average(total, count);
}

int absentee_score(int average, const LeagueRules& rules) { return std::max(0, average - rules.absent_minus); }

PointsSplit contest_points(std::int32_t a, std::int32_t b, int points, TieRule ties) {
    // Points double into halves: a 1-point game gives 2 and 0 when won, 1 and 1 when a tie is
    // split.
    if (a > b) return {2 * points, 0};
    if (b > a) return {0, 2 * points};
    if (ties == TieRule::Split) return {points, points};
    return {};
}
