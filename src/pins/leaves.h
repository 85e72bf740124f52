#pragma once
// The leaves of a game of the current player: the pins standing after each ball
// thrown, kept in GameRecord::leave beside the counts the game file holds.
// A game either has a leave for every ball thrown, each fitting its count
// (leaves_fit), or none.
#include <optional>

#include "game/current_games.h"
#include "pins/pin_set.h"

// One ball of a game: its entry (1..12) and whether it is the entry's first
// (0) or second (1) ball.
struct BallSpot {
    int entry;
    int slot;
};

constexpr int kMaxBalls = 21;

// The balls thrown in game `index`, in order, as its counts say; returns how
// many (11..21). Each entry's first ball is thrown at a full rack.
int thrown_balls(int index, BallSpot out[kMaxBalls]);
// The same for the entries of a game not in the table (ball[1..12]).
int thrown_balls_of(const BallPair ball[kBallEntries], BallSpot out[kMaxBalls]);

// The pins standing after a ball, when recorded.
std::optional<PinSet> ball_leave(int index, BallSpot spot);
std::optional<PinSet> ball_leave(const GameRecord& game, BallSpot spot);
void set_ball_leave(int index, BallSpot spot, PinSet standing);
// The pins standing when the ball was thrown: a full rack for a first ball,
// else what the entry's first ball left (none when that is not recorded).
PinSet standing_before(int index, BallSpot spot);
PinSet standing_before(const GameRecord& game, BallSpot spot);

// Whether game `index` has any leave recorded.
bool has_leaves(int index);
bool has_leaves(const GameRecord& game);
void clear_leaves(int index);
void clear_leaves(GameRecord& game);
// Whether every ball thrown has a leave that fits it: a subset of the pins
// standing before, the ball's count the pins it took, and each first ball's
// split flag what is_split_leave says of its leave.
bool leaves_fit(int index);
bool leaves_fit(const GameRecord& game);
// Keeps the leaves of game `index` only when they fit its balls (the leaves
// of entries no ball of the game uses are cleared); returns whether it has
// leaves afterwards.
bool keep_fitting_leaves(int index);
bool keep_fitting_leaves(GameRecord& game);

// Stores a ball by the pins it left standing: its count (the pins it took of
// those standing before), the leave, and for a first ball the split flag by
// is_split_leave. A first ball that leaves no pin, or fewer pins than the
// second ball's leave stands on, clears the second ball and its leave.
void throw_ball(int index, BallSpot spot, PinSet standing);
