#include "league/schedule.h"

#include <algorithm>

namespace {

bool listed(const std::vector<int>& weeks, int week) { return std::find(weeks.begin(), weeks.end(), week) != weeks.end(); }

// The bye last, the rest in lane order.
void order_matches(std::vector<ScheduledMatch>& matches) {
    std::stable_sort(matches.begin(), matches.end(), [](const ScheduledMatch& x, const ScheduledMatch& y) {
        const int kx = x.lane_pair == 0 ? 1 << 30 : x.lane_pair, ky = y.lane_pair == 0 ? 1 << 30 : y.lane_pair;
        return kx < ky;
    });
}

}  // namespace

namespace {

// The pairs of round r of the circle, without lanes: slot 0 stays, the
// others turn one slot a round; slot i meets slot n-1-i. With an odd count
// the bye holds slot 0, so each team has the bye once a cycle.
std::vector<ScheduledMatch> circle_pairs(const std::vector<int>& slots, int round) {
    const int n = static_cast<int>(slots.size());
    const int rounds = n - 1;
    const int r = ((round % rounds) + rounds) % rounds;
    std::vector<int> at(static_cast<std::size_t>(n));
    at[0] = slots[0];
    for (int k = 1; k < n; ++k) at[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(1 + (k - 1 + r) % rounds)];
    std::vector<ScheduledMatch> pairs;
    for (int i = 0; i < n / 2; ++i) {
        int a = at[static_cast<std::size_t>(i)], b = at[static_cast<std::size_t>(n - 1 - i)];
        if (i == 0 && round % 2 != 0) std::swap(a, b);  // the fixed slot changes sides
        if (a == kByeTeam) std::swap(a, b);
        pairs.push_back({a, b, 0});
    }
    return pairs;
}

}  // namespace

std::vector<ScheduledMatch> round_robin_round(const std::vector<int>& teams, int round) {
    std::vector<int> slots;
    if (teams.size() % 2 == 1) slots.push_back(kByeTeam);
    slots.insert(slots.end(), teams.begin(), teams.end());
    const std::size_t n = slots.size();
    if (n < 2) return {};
    const int lane_pairs = static_cast<int>(n / 2) - (teams.size() % 2 == 1 ? 1 : 0);
    // Lanes: round by round from the first, each match in turn takes the
    // free pair its two teams have bowled on least, looking first at the
    // pair one on from the round's, so that the teams go round the house.
    std::vector<std::vector<int>> uses(n, std::vector<int>(static_cast<std::size_t>(lane_pairs) + 1, 0));
    const auto slot_of = [&slots](int team) {
        return static_cast<std::size_t>(std::find(slots.begin(), slots.end(), team) - slots.begin());
    };
    std::vector<ScheduledMatch> pairs;
    for (int r = 0; r <= std::max(round, 0); ++r) {
        pairs = circle_pairs(slots, r);
        std::vector<bool> taken(static_cast<std::size_t>(lane_pairs) + 1, false);
        int k = 0;
        for (ScheduledMatch& m : pairs) {
            if (m.team_b == kByeTeam) continue;
            const std::size_t a = slot_of(m.team_a), b = slot_of(m.team_b);
            int best = 0, best_cost = 0;
            for (int j = 0; j < lane_pairs; ++j) {
                const int lane = (k + r + j) % lane_pairs + 1;
                if (taken[static_cast<std::size_t>(lane)]) continue;
                const int cost = uses[a][static_cast<std::size_t>(lane)] + uses[b][static_cast<std::size_t>(lane)];
                if (best == 0 || cost < best_cost) {
                    best = lane;
                    best_cost = cost;
                }
            }
            m.lane_pair = best;
            taken[static_cast<std::size_t>(best)] = true;
            ++uses[a][static_cast<std::size_t>(best)];
            ++uses[b][static_cast<std::size_t>(best)];
            ++k;
        }
    }
    order_matches(pairs);
    return pairs;
}

std::vector<ScheduledWeek> schedule_season(const std::vector<int>& teams, int weeks, const std::vector<int>& cancelled,
                                           const std::vector<int>& position) {
    std::vector<ScheduledWeek> season;
    int round = 0;
    for (int w = 1; w <= weeks; ++w) {
        ScheduledWeek week;
        week.number = w;
        if (listed(cancelled, w)) {
            week.kind = ScheduledWeek::Kind::Cancelled;
        } else if (listed(position, w)) {
            week.kind = ScheduledWeek::Kind::Position;
        } else {
            week.round = round;
            week.matches = round_robin_round(teams, round++);
        }
        season.push_back(week);
    }
    return season;
}

std::vector<ScheduledMatch> position_round(const std::vector<int>& teams_by_place) {
    std::vector<ScheduledMatch> matches;
    const std::size_t n = teams_by_place.size();
    for (std::size_t k = 0; k + 1 < n; k += 2)
        matches.push_back({teams_by_place[k], teams_by_place[k + 1], static_cast<int>(k / 2 + 1)});
    if (n % 2 == 1) matches.push_back({teams_by_place[n - 1], kByeTeam, 0});
    return matches;
}
