/*
 * Works out from a game's pin counts which balls were thrown, and keeps the recorded leaves
 * consistent with those counts. The list of thrown balls drives both the fit check and the
 * clean-up, so leaves in unused slots never decide whether a game fits. Versions taking an index
 * look up the game record and pass it on. An entry's first ball must be stored before its second,
 * whose count is taken from the first one's leave.
 */
#include "pins/leaves.h"

#include <cstring>

#include "game/current_games.h"

// Nine strikes and an open tenth give 9 + 2 = 11 balls; nine open frames and a spare in the tenth
// give 18 + 2 + 1 = 21.
int thrown_balls_of(const BallPair ball[kBallEntries], BallSpot out[kMaxBalls]) {
    auto strike = [ball](int e) { return ball[e].first_ball == 10; };
    int n = 0;
    for (int f = 1; f <= 9; ++f) {
        out[n++] = {f, 0};
        if (!strike(f)) out[n++] = {f, 1};
    }
    out[n++] = {10, 0};
    if (strike(10)) {
        out[n++] = {11, 0};
        // A strike at entry 11 brings a new rack, so the last ball is entry 12's first; otherwise
        // it is thrown at what entry 11 left.
        if (strike(11)) out[n++] = {12, 0};
        else out[n++] = {11, 1};
    } else {
        out[n++] = {10, 1};
        if (ball[10].first_ball + ball[10].second_ball == 10) out[n++] = {11, 0};
    }
    return n;
}

int thrown_balls(int index, BallSpot out[kMaxBalls]) { return thrown_balls_of(game_record(index).ball, out); }

std::optional<PinSet> ball_leave(const GameRecord& game, BallSpot spot) {
    const std::uint16_t v = game.leave[spot.entry][spot.slot];
    // The mark bit tells a recorded leave of no pins, as after a strike, from no record at all.
    if (!(v & kLeaveRecorded)) return std::nullopt;
    return static_cast<PinSet>(v & kFullRack);
}

std::optional<PinSet> ball_leave(int index, BallSpot spot) { return ball_leave(game_record(index), spot); }

void set_ball_leave(int index, BallSpot spot, PinSet standing) {
    game_record(index).leave[spot.entry][spot.slot] = static_cast<std::uint16_t>(kLeaveRecorded | (standing & kFullRack));
}

PinSet standing_before(const GameRecord& game, BallSpot spot) {
    if (spot.slot == 0) return kFullRack;
    return ball_leave(game, {spot.entry, 0}).value_or(kNoPins);
}

PinSet standing_before(int index, BallSpot spot) { return standing_before(game_record(index), spot); }

bool has_leaves(const GameRecord& game) {
    // Every leave's mark bit at once, four leaves to a word: the reports ask
    // this of each of a player's games.
    static_assert(sizeof game.leave == 2 * sizeof(std::uint16_t) * kBallEntries);
    // Rounded up to whole words; the zeroed tail of the last word cannot set a mark.
    constexpr std::size_t kWords = (sizeof game.leave + 7) / 8;
    std::uint64_t words[kWords] = {};
    std::memcpy(words, game.leave, sizeof game.leave);
    std::uint64_t any = 0;
    for (const std::uint64_t w : words) any |= w;
    // The multiplication repeats the mark in all four 16-bit lanes, so byte order does not matter.
    constexpr std::uint64_t kMarks = 0x0001000100010001u * kLeaveRecorded;
    return (any & kMarks) != 0;
}

bool has_leaves(int index) { return has_leaves(game_record(index)); }

void clear_leaves(GameRecord& game) { std::memset(game.leave, 0, sizeof game.leave); }

void clear_leaves(int index) { clear_leaves(game_record(index)); }

bool leaves_fit(const GameRecord& game) {
    BallSpot spots[kMaxBalls];
    const int n = thrown_balls_of(game.ball, spots);
    for (int k = 0; k < n; ++k) {
        const BallSpot s = spots[k];
        const std::optional<PinSet> after = ball_leave(game, s);
        if (!after) return false;
        const PinSet before = standing_before(game, s);
        // A pin already down cannot stand again.
        if ((*after & ~before) != 0) return false;
        const BallPair& b = game.ball[s.entry];
        const int count = s.slot == 0 ? b.first_ball : b.second_ball;
        // With 7-10 standing before and 10 after, the count must be 2 - 1 = 1.
        if (count != pin_count(before) - pin_count(*after)) return false;
        if (s.slot == 0 && (game.split[s.entry] != 0) != is_split_leave(*after)) return false;
    }
    return true;
}

bool leaves_fit(int index) { return leaves_fit(game_record(index)); }

bool keep_fitting_leaves(GameRecord& game) {
    if (!has_leaves(game)) return false;
    if (!leaves_fit(game)) {
        clear_leaves(game);
        return false;
    }
    BallSpot spots[kMaxBalls];
    const int n = thrown_balls_of(game.ball, spots);
    // Starting from zeros drops whatever sits in slots no ball used, such as the second slot of a
    // strike.
    std::uint16_t kept[kBallEntries][2] = {};
    for (int k = 0; k < n; ++k) kept[spots[k].entry][spots[k].slot] = game.leave[spots[k].entry][spots[k].slot];
    std::memcpy(game.leave, kept, sizeof kept);
    return true;
}

bool keep_fitting_leaves(int index) { return keep_fitting_leaves(game_record(index)); }

void throw_ball(int index, BallSpot spot, PinSet standing) {
    // Pins that were not standing before the ball are masked off, so the count cannot be negative.
    standing = static_cast<PinSet>(standing & standing_before(index, spot));
    const std::int16_t count = static_cast<std::int16_t>(pin_count(standing_before(index, spot)) - pin_count(standing));
    set_ball_leave(index, spot, standing);
    if (spot.slot == 1) {
        set_second_ball(index, spot.entry, count);
        return;
    }
    set_first_ball(index, spot.entry, count);
    set_split_flag(index, spot.entry, is_split_leave(standing) ? 1 : 0);
    // When a first ball is entered again, the second ball's leave survives if its pins still
    // stand. With 10 left by the second ball and the first ball's leave now 4-7-10, the second
    // count becomes 3 - 1 = 2.
    const std::optional<PinSet> second = ball_leave(index, {spot.entry, 1});
    if (standing == kNoPins || (second && (*second & ~standing) != 0)) {
        set_second_ball(index, spot.entry, 0);
        game_record(index).leave[spot.entry][1] = 0;
    } else if (second) {
        set_second_ball(index, spot.entry, static_cast<std::int16_t>(pin_count(standing) - pin_count(*second)));
    }
}
