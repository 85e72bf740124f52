#include <gtest/gtest.h>

#include "../app/game_screen_fixture.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "tui/draw.h"
#include "view/game_list.h"
#include "view/stats_panel.h"
#include "view/list_cursor.h"

class GameListView : public GameScreenFixture {};

TEST_F(GameListView, GridOfTheList) {
    for (int bg : {15, 7, 8}) {
        settings.clr_bg = static_cast<std::int16_t>(bg);
        draw_game_screen();
        const int shade = bg == 8 ? 0 : 8, light = bg == 7 ? 15 : 7;
        // The groove above each game slot: shade on its row, light below it.
        for (int y : {31, 63, 95, 127, 159, 191}) {
            EXPECT_EQ(pixel(300, y), shade) << bg << " " << y;
            EXPECT_EQ(pixel(300, y + 1), light) << bg << " " << y;
        }
        // Column grooves at 24, the frames' left edges and 560.
        for (int x : {24, 56, 104, 488, 536, 560}) EXPECT_EQ(pixel(x, 100), x == 536 ? light : shade) << x;
        // The second ball's box of frame 1 in the first slot: (84, 32)-(84, 48)-(104, 48).
        EXPECT_EQ(pixel(84, 40), light);
        EXPECT_EQ(pixel(95, 48), light);
        // The raised border: light on top and left, shade on the bottom and right.
        EXPECT_EQ(pixel(300, 16), light);
        EXPECT_EQ(pixel(0, 100), light);
        EXPECT_EQ(pixel(300, 223), shade);
        EXPECT_EQ(pixel(639, 100), shade);
        // The statistics box and the background under it.
        EXPECT_EQ(pixel(120, 300), shade);
        EXPECT_EQ(pixel(60, 300), bg);
    }
    EXPECT_EQ(screen_text(0, 1, 80),
              "No.date   1     2     3     4     5     6     7     8     9    10      Comment  ");
}

namespace {

void one_game(std::initializer_list<std::array<int, 3>> frames, const char* comment = " ") {
    games_free_all();
    current_game_list().slot[0] = game_alloc();
    game_init_blank(0);
    int f = 1;
    for (const auto& b : frames) {
        set_first_ball(0, f, static_cast<std::int16_t>(b[0]));
        set_second_ball(0, f, static_cast<std::int16_t>(b[1]));
        set_split_flag(0, f, static_cast<std::int16_t>(b[2]));
        ++f;
    }
    set_game_comment(0, comment);
    current_game_list().count = 1;
    list_cursor.top = list_cursor.selected = 0;
    compute_statistics();
}

}  // namespace

TEST_F(GameListView, ScoresWaitForTheBonusBallsDuringEntry) {
    one_game({{3, 4, 0}, {10, 0, 0}});
    clear_area(0, 2, 80, 4);
    draw_game_row(0, 2);
    EXPECT_EQ(screen_text(0, 3, 20), "   1220             ") << "no score while a strike waits";
    one_game({{3, 4, 0}, {10, 0, 0}, {2, 3, 0}});
    draw_game_row(0, 3);
    EXPECT_EQ(screen_text(0, 3, 26), "   1220     7    22    27 ");
}

TEST_F(GameListView, CommentHalves) {
    struct Case {
        const char* comment;
        const char* mark_row;
        const char* score_row;
    };
    const Case cases[] = {
        {"abcdefghijKLMNOPQRST", "abcdefghij", "KLMNOPQRST"},
        {"short", "short     ", "          "},
        {"123456789\x82\xa0" "bcdefghij", "123456789 ", "あbcdefghi"},
        {"100% sure", "100% sure ", "          "},
        // Second bytes that look like lead bytes: る is 82 E9, so byte 9 ends a character.
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xe9\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1",
         "あいうえる", "かきくけこ"},
        {"A\x82\xa0\x82\xa2\x82\xa4\x82\xe9\x82\xa9\x82\xab\x82\xad\x82\xaf\x82", "Aあいうる ",
         "かきくけ  "},  // the lone lead byte at the end shows as a space
    };
    for (const Case& c : cases) {
        one_game({}, c.comment);
        draw_game_row(0, 13);
        EXPECT_EQ(screen_text(70, 2, 10), c.mark_row) << c.comment;
        EXPECT_EQ(screen_text(70, 3, 10), c.score_row) << c.comment;
    }
}

TEST_F(GameListView, StatisticsPanelFigures) {
    struct Case {
        std::vector<std::array<int, 3>> frames;
        const char* row16;
        const char* row17;
        const char* row18;
    };
    const Case cases[] = {
        // No games at all: every figure 0.
        {{}, "Games :    0  High   :   0", "Avg.  :    0  Percent:   0%", "Ｘ    : 0.00  AfterＸ: 0.00"},
        // Twelve strikes: a hundred percent, three cells wide.
        {{{10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0},
          {10, 0, 0}, {10, 0, 0}, {10, 0, 0}},
         "Games :    1  High   : 300", "Avg.  :  300  Percent: 100%", "Ｘ    :12.00  AfterＸ:20.00"},
    };
    for (const Case& c : cases) {
        games_free_all();
        if (!c.frames.empty()) {
            one_game({});
            for (std::size_t f = 0; f < c.frames.size(); ++f) {
                set_first_ball(0, static_cast<int>(f + 1), static_cast<std::int16_t>(c.frames[f][0]));
                set_second_ball(0, static_cast<int>(f + 1), static_cast<std::int16_t>(c.frames[f][1]));
            }
            compute_statistics();
        } else {
            compute_statistics();
        }
        draw_statistics();
        EXPECT_EQ(screen_text(2, 16, 26), c.row16);
        EXPECT_EQ(screen_text(2, 17, 27), c.row17);
        EXPECT_EQ(screen_text(2, 18, 27), c.row18);
    }
    // One strike, one spare over three racks: 66 percent, truncated.
    one_game({{10, 0, 0}, {5, 5, 0}});
    std::snprintf(current_player, sizeof current_player, "SMITH");
    current_games().stats.racks = 3;
    current_games().stats.strikes = 1;
    current_games().stats.spares = 1;
    draw_statistics();
    EXPECT_EQ(screen_text(16, 17, 13), "Percent:  66%");
    EXPECT_EQ(attr(2, 15), 33) << "the name in blue";
}
