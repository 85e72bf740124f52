/*
 * Gathers leave statistics in two phases. Adding a game updates the running totals and a scratch
 * table indexed by pin set; finishing turns that table into the sorted lists and releases it.
 * Finish once, after the last game, because the lists are rebuilt from the table alone.
 */
#include "pins/leave_figures.h"

#include <algorithm>

#include "game/current_games.h"
#include "pins/leaves.h"

namespace {

// Pins' order: the lowest pin first, then the shorter leave.
bool in_pins_order(PinSet a, PinSet b) {
    for (int p = 1; p <= 10; ++p) {
        if (has_pin(a, p) != has_pin(b, p)) return has_pin(a, p);
    }
    return false;
}

bool more_chances(const LeaveTally& a, const LeaveTally& b) {
    if (a.chances != b.chances) return a.chances > b.chances;
    return in_pins_order(a.leave, b.leave);
}


}  // namespace

void add_game_leaves(LeaveFigures& f, const GameRecord& g) {
    // Past this check every thrown ball has a recorded leave, which the unchecked dereferences
    // below rely on.
    if (!has_leaves(g) || !leaves_fit(g)) return;
    ++f.games;
    BallSpot spots[kMaxBalls];
    const int n = thrown_balls_of(g.ball, spots);
    for (int k = 0; k < n; ++k) {
        if (spots[k].slot != 0) continue;
        const PinSet left = *ball_leave(g, spots[k]);
        ++f.first_balls;
        for (int p = 1; p <= 10; ++p) f.pin_left[p] += has_pin(left, p);
        // The next ball counts only as the same entry's second: a bonus ball at a fresh rack is no
        // conversion attempt.
        const bool second_thrown = k + 1 < n && spots[k + 1].entry == spots[k].entry && spots[k + 1].slot == 1;
        if (left == kNoPins || !second_thrown) continue;
        const bool made = *ball_leave(g, spots[k + 1]) == kNoPins;
        // One slot for each of the 1024 pin sets, so a leave is its own index.
        if (f.by_leave.empty()) f.by_leave.resize(kFullRack + 1);
        LeaveTally& t = f.by_leave[left];
        t.leave = left;
        ++t.chances;
        t.made += made;
        if (pin_count(left) == 1) {
            for (int p = 1; p <= 10; ++p)
                if (has_pin(left, p)) {
                    f.single_pins[p].leave = left;
                    ++f.single_pins[p].chances;
                    f.single_pins[p].made += made;
                }
        }
    }
}

void add_game_leaves(LeaveFigures& f, int index) { add_game_leaves(f, game_record(index)); }

void finish_leave_figures(LeaveFigures& f) {
    f.leaves.clear();
    for (const LeaveTally& t : f.by_leave)
        if (t.chances > 0) f.leaves.push_back(t);
    f.by_leave.clear();
    f.by_leave.shrink_to_fit();
    std::sort(f.leaves.begin(), f.leaves.end(), more_chances);
    f.splits.clear();
    for (const LeaveTally& t : f.leaves)
        if (is_split_leave(t.leave)) f.splits.push_back(t);
    // Names the pins that had no chances too.
    for (int p = 1; p <= 10; ++p) f.single_pins[p].leave = pin_bit(p);
}
