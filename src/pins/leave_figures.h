#pragma once
// The figures of the leaves: what the first ball left standing and how
// often the second ball took it, over the games that have leaves.
#include <cstdint>
#include <vector>

#include "pins/pin_set.h"

struct GameRecord;

// The second balls thrown at one leave: chances, and conversions (every pin down).
struct LeaveTally {
    PinSet leave = kNoPins;
    std::int64_t chances = 0;
    std::int64_t made = 0;
};

struct LeaveFigures {
    int games = 0;                    // games with leaves counted
    std::int64_t first_balls = 0;     // every ball thrown at a full rack in those games
    // Every leave a first ball left with a second ball thrown at it, most
    // chances first (then in the pins' order: 2 before 2-4, 7-10 before 10).
    std::vector<LeaveTally> leaves;
    LeaveTally single_pins[11];       // [p]: the leaves of pin p alone, p = 1..10; [0] unused
    std::vector<LeaveTally> splits;   // the leaves that are splits, as `leaves` orders them
    std::int64_t pin_left[11] = {};   // [p]: first balls after which pin p stood, p = 1..10
    std::vector<LeaveTally> by_leave; // while games are added: one tally per pin set; emptied by finish
};

// Adds game `index` of the current player when its leaves fit its balls; a game
// without them adds nothing.
void add_game_leaves(LeaveFigures& f, int index);
void add_game_leaves(LeaveFigures& f, const GameRecord& game);
// Orders the lists once every game is added.
void finish_leave_figures(LeaveFigures& f);
