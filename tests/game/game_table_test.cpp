/*
 * Checks the table of current games through its accessors: dates of blank games, strike, spare and
 * gutter tests, freeing, and the list cursor's move to the last game. The tests share the global
 * game list and cursor, and each starts with a TempHome.
 */
#include <gtest/gtest.h>

#include "game_helpers.h"
#include "platform/dos/clock.h"
#include "../temp_home.h"
#include "view/list_cursor.h"

TEST(GameTable, BlankGamesTakeTheirDate) {
    TempHome home;
    ASSERT_TRUE(clock_fix("2024-05-06 07:08:09"));
    for (int i = 0; i < 6; ++i) {
        current_game_list().slot[i] = game_alloc();
        if (i == 4) {
            // Redating game 3 while the clock still says 2024 shows that game 5's 1999 comes down
            // from the games before it.
            DateStamp d{};
            datestamp_make(d, 1999, 9, 9, 0, 0, 0);
            game_set_date(3, d);
        }
        // A nonzero ball is put in first so that blanking has something to clear.
        set_first_ball(i, 5, 7);
        game_init_blank(i);
    }
    clock_unfix();
    DateStamp d{};
    game_date(0, d);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 5);
    EXPECT_EQ(d.day, 6);
    game_date(5, d);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(first_ball(5, 5), 0);
    EXPECT_STREQ(game_comment(5), "                    ");
}

TEST(GameTable, Predicates) {
    TempHome home;
    // Entry 2 is both gutter and spare: nothing on the first ball, ten on the second.
    int i = add_game({{10, 0}, {0, 10}, {5, 5}, {0, 3}});
    EXPECT_TRUE(is_strike(i, 1));
    EXPECT_FALSE(is_spare(i, 1));
    EXPECT_TRUE(is_spare(i, 2));
    EXPECT_TRUE(is_gutter(i, 2));
    EXPECT_TRUE(is_spare(i, 3));
    EXPECT_FALSE(is_gutter(i, 3));
    EXPECT_TRUE(is_gutter(i, 4));
    EXPECT_EQ(set_first_ball(i, 6, 4), 4);
    set_frame_score(i, 3, 10);
    EXPECT_EQ(add_frame_score(i, 3, 5), 15);
    EXPECT_EQ(frame_score(i, 3), 15);
}

TEST(GameTable, FreeAllKeepsTheFirstRowAndDateKeepsTime) {
    TempHome home;
    add_game({}, 1996, 3, 2);
    list_cursor.selected = 0;
    list_cursor.top = 4;
    DateStamp d{};
    // The time set here must survive game_date, which replaces only the date.
    datestamp_make(d, 1, 1, 1, 12, 34, 56);
    game_date(0, d);
    EXPECT_EQ(d.year, 1996);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.second, 56);
    games_free_all();
    EXPECT_EQ(game_count(), 0);
    EXPECT_EQ(list_cursor.selected, 0);
    EXPECT_EQ(list_cursor.top, 4);
    EXPECT_FALSE(current_game_list().slot[0]);
}

TEST(GameTable, SelectLastGame) {
    TempHome home;
    select_last_game();
    EXPECT_EQ(list_cursor.selected, 0);
    for (int n = 0; n < 3; ++n) add_game({});
    select_last_game();
    EXPECT_EQ(list_cursor.selected, 2);
    EXPECT_EQ(list_cursor.top, 0);
    for (int n = 0; n < 7; ++n) add_game({});
    select_last_game();
    EXPECT_EQ(list_cursor.selected, 9);
    // Ten games end at index 9, so top 4 leaves six rows, 4 to 9.
    EXPECT_EQ(list_cursor.top, 4);
}

