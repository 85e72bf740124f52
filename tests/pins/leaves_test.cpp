#include <gtest/gtest.h>

#include "../temp_home.h"
#include "pins_helpers.h"

namespace {

// A game of nine frames left 7-10 and missed, then a tenth frame as given.
std::vector<std::string> nine_splits_then(std::vector<std::string> tenth) {
    std::vector<std::string> balls;
    for (int f = 1; f <= 9; ++f) balls.insert(balls.end(), {"7-10", "7-10"});
    balls.insert(balls.end(), tenth.begin(), tenth.end());
    return balls;
}

}  // namespace

// Balls thrown by their leaves store the counts and split flags the game file
// holds, in every form of the tenth frame.
TEST(Leaves, ThrownByLeaves) {
    TempHome home;
    const struct {
        const char* what;
        std::vector<std::string> tenth;
        std::vector<BallMarks> entries;  // entries 10..12
    } cases[] = {
        {"open", {"4-6", "6"}, {{8, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
        {"spare and fill", {"2-8", "", "10"}, {{8, 2, 0}, {9, 0, 0}, {0, 0, 0}}},
        {"strike and a split kept", {"", "5-6", "6"}, {{10, 0, 0}, {8, 1, 1}, {0, 0, 0}}},
        {"three strikes", {"", "", ""}, {{10, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
        {"two strikes and a gutter", {"", "", "1-2-3-4-5-6-7-8-9-10"}, {{10, 0, 0}, {10, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        const int i = add_game_by_leaves(nine_splits_then(c.tenth));
        EXPECT_EQ(first_ball(i, 3), 8) << c.what;
        EXPECT_EQ(second_ball(i, 3), 0) << c.what;
        EXPECT_EQ(split_flag(i, 3), 1) << c.what;
        for (int e = 10; e <= 12; ++e) {
            const BallMarks& m = c.entries[static_cast<std::size_t>(e - 10)];
            EXPECT_EQ(first_ball(i, e), m.first_ball) << c.what << " entry " << e;
            EXPECT_EQ(second_ball(i, e), m.second_ball) << c.what << " entry " << e;
            EXPECT_EQ(split_flag(i, e), m.split) << c.what << " entry " << e;
        }
        EXPECT_TRUE(leaves_fit(i)) << c.what;
    }
}

// Leaves fit only the balls they were thrown with: any count, flag or form
// changed since makes them lose their game.
TEST(Leaves, FitOnlyTheirBalls) {
    TempHome home;
    const struct {
        const char* what;
        void (*change)(int index);
        bool fits;
    } cases[] = {
        {"as thrown", [](int) {}, true},
        {"a count changed", [](int i) { set_second_ball(i, 4, 1); }, false},
        {"a split flag cleared", [](int i) { set_split_flag(i, 2, 0); }, false},
        {"a split flag set on a leave that is none", [](int i) { set_split_flag(i, 10, 1); }, false},
        {"the tenth frame a strike now", [](int i) { set_first_ball(i, 10, 10); set_second_ball(i, 10, 0); }, false},
        {"a ball not thrown recorded", [](int i) { set_ball_leave(i, {12, 0}, kNoPins); }, true},
    };
    for (const auto& c : cases) {
        const int i = add_game_by_leaves(nine_splits_then({"2-8", "", "10"}));
        c.change(i);
        EXPECT_EQ(leaves_fit(i), c.fits) << c.what;
        EXPECT_EQ(keep_fitting_leaves(i), c.fits) << c.what;
        EXPECT_EQ(has_leaves(i), c.fits) << c.what;
        EXPECT_FALSE(ball_leave(i, {12, 0})) << c.what << ": leaves of balls not thrown are not kept";
    }
}

// A first ball thrown again over a second ball it no longer leaves room for
// clears that ball; one that still does recounts it.
TEST(Leaves, FirstBallAgain) {
    TempHome home;
    const int i = add_game_by_leaves({"4-7-10", "10"});
    throw_ball(i, {1, 0}, *parse_leave_name("7-10"));
    EXPECT_EQ(first_ball(i, 1), 8);
    EXPECT_EQ(second_ball(i, 1), 1);
    throw_ball(i, {1, 0}, *parse_leave_name("4-7"));
    EXPECT_EQ(second_ball(i, 1), 0);
    EXPECT_FALSE(ball_leave(i, {1, 1}));
    EXPECT_EQ(split_flag(i, 1), 0);
    throw_ball(i, {1, 0}, kNoPins);
    EXPECT_TRUE(is_strike(i, 1));
}
