// Numbers that outgrow the width their format was made for: each field is
// cleared before it is written, so that nothing of an earlier, wider figure
// stays, and the game number and the count of games stay readable.
#include <gtest/gtest.h>

#include <cstring>

#include "../app/game_screen_fixture.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "view/game_list.h"
#include "view/stats_panel.h"
#include "view/list_cursor.h"

class NumberFields : public GameScreenFixture {
protected:
    // `n` blank games in the table, the last one selected and on the last row.
    static void games(int n) {
        games_free_all();
        for (int i = 0; i < n; ++i) {
            current_game_list().slot[i] = game_alloc();
            game_init_blank(i);
        }
        current_game_list().count = static_cast<std::int16_t>(n);
        list_cursor.selected = static_cast<std::int16_t>(n - 1);
        list_cursor.top = static_cast<std::int16_t>(n > 6 ? n - 6 : 0);
        compute_statistics();
    }
};

TEST_F(NumberFields, GamesCountNeverLeavesAStaleDigit) {
    draw_game_screen();
    const struct {
        int count;
        const char* shown;  // columns 2 to 15 of row 16
    } cases[] = {{10000, "Games : 10000 "}, {9999, "Games :  9999 "}, {5, "Games :    5 "}, {10000, "Games : 10000 "},
                 {0, "Games :    0 "}};
    for (const auto& c : cases) {
        games(c.count);
        draw_statistics();
        EXPECT_EQ(screen_text(2, 16, 14).substr(0, std::strlen(c.shown)), c.shown) << c.count;
        EXPECT_EQ(screen_text(16, 16, 6), "High  ") << c.count;
    }
}

TEST_F(NumberFields, WideFiguresFromAFileAreClearedAtTheNextDraw) {
    draw_game_screen();
    games(1);
    current_games().stats.average = -32768;  // a hand-edited file can hold any 16-bit value
    current_games().stats.high = -32768;
    print_at(2, 17, 1, "Avg.  :  -32768");
    print_at(16, 16, 1, "High   : -32768");
    compute_statistics();
    draw_statistics();
    EXPECT_EQ(screen_text(2, 17, 14), "Avg.  :    0  ");
    EXPECT_EQ(screen_text(16, 16, 14), "High   :   0  ");
}

TEST_F(NumberFields, GameNumbersFromAThousandUseBothRows) {
    draw_game_screen();
    const struct {
        int count;       // the last game, count - 1, is on the last row (rows 12 and 13)
        const char* mark_row;
        const char* score_row;
    } cases[] = {{10000, " 99", " 99"}, {9995, " 99", " 94"}, {1001, " 10", " 00"}, {1000, "999", "   "},
                 {7, "  6", "   "}};
    for (const auto& c : cases) {
        games(c.count);
        draw_statistics();
        const int row = c.count >= 6 ? 12 : 2 + 2 * (c.count - 1);
        EXPECT_EQ(screen_text(0, row, 3), c.mark_row) << c.count;
        EXPECT_EQ(screen_text(0, row + 1, 3), c.score_row) << c.count;
        DateStamp d{};
        game_date(c.count - 1, d);
        EXPECT_EQ(screen_text(3, row, 4), std::to_string(d.year)) << c.count;  // the year keeps its cells
    }
}
