#include <gtest/gtest.h>

#include <cstdio>

#include "../app/game_screen_fixture.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "tui/draw.h"
#include "view/graph.h"
#include "view/side_panel.h"
#include "view/list_cursor.h"

TEST(Graph, MinScaleSteps) {
    struct Case {
        std::int32_t range;
        float scale;
        std::int32_t spacing;
        int major, minor;
    };
    const Case cases[] = {
        {300, 80.0f / 300, 20, 100, 50}, {10, 34.4f, 24, 1, 1},        {50, 6.88f, 24, 5, 1},
        {150, 344.0f / 150, 24, 10, 5},  {200, 1.72f, 24, 20, 10},     {13, 1.0f, 11, 13, 6},
        {10000, 0.0344f, 24, 1000, 500}, {2, 172.0f, 24, 1, 1},        {3000, 80.0f / 3000, 20, 1000, 500},
        {400, 0.2f, 20, 100, 50},        {1000, 0.08f, 20, 500, 100},
    };
    for (const Case& c : cases) {
        std::int16_t major = 0, minor = 0;
        get_min_scale(c.range, c.scale, c.spacing, major, minor);
        EXPECT_EQ(major, c.major) << c.range << " " << c.scale << " " << c.spacing;
        EXPECT_EQ(minor, c.minor) << c.range << " " << c.scale << " " << c.spacing;
    }
}

namespace {

// A game table of final scores with one date each: the panel reads only the
// dates and the tenth frame's cumulative score.
void games_with_scores(const std::vector<std::pair<int, int>>& day_and_score) {
    games_free_all();
    int i = 0;
    for (auto [day, score] : day_and_score) {
        current_game_list().slot[i] = game_alloc();
        DateStamp d{};
        datestamp_make(d, 1996, 3, day, 0, 0, 0);
        game_set_date(i, d);
        set_frame_score(i, 10, static_cast<std::int16_t>(score));
        ++i;
    }
    current_game_list().count = static_cast<std::int16_t>(i);
}

int count_pixels(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += graphics.pixel[y][x] == colour;
    return n;
}

}  // namespace

class GraphPanel : public GameScreenFixture {};

TEST_F(GraphPanel, ScoresByGameGeometry) {
    games_with_scores({{1, 100}, {2, 200}, {3, 300}, {4, 0}, {5, 150}, {6, 150}, {7, 150}, {8, 150}, {9, 150}, {10, 150}});
    settings.panel_mode = 0;
    draw_side_panel();
    // Axes in black: the horizontal at y 336 from x 280, the vertical at x 280 up to y 256.
    for (int x = 280; x <= 624; x += 43) EXPECT_EQ(pixel(x, 336), 0) << x;
    EXPECT_EQ(pixel(280, 260), 0);
    // Grid lines in grey at 100, 200 and 300; their labels right-aligned in columns 30 to 34.
    for (int y : {309, 282, 256}) EXPECT_EQ(pixel(400, y), 8) << y;
    EXPECT_EQ(screen_text(30, 19, 5), "  100");
    EXPECT_EQ(screen_text(30, 17, 5), "  200");
    EXPECT_EQ(screen_text(30, 15, 12), "  300Average");
    EXPECT_EQ(screen_text(70, 22, 8), "Times   ");
    // Every one of ten games labelled, under its tick: x(i) = 280 + 34.4 i.
    EXPECT_EQ(screen_text(35, 21, 5), "0   1");
    EXPECT_EQ(screen_text(73, 21, 1), "9");
    // The series in magenta from (280, 309) for the first game's 100.
    EXPECT_EQ(pixel(280, 309), 3);
    EXPECT_GT(count_pixels(3, 281, 256, 624, 335), 300);
}

TEST_F(GraphPanel, AveragesByDate) {
    // Three games of one day give one point of 150 (the mean kept in whole
    // numbers); the runs A, B, A give separate points.
    games_with_scores({{2, 150}, {2, 151}, {2, 152}, {3, 60}, {2, 90}});
    settings.panel_mode = 1;
    draw_side_panel();
    EXPECT_EQ(screen_text(70, 22, 8), "Date    ");
    EXPECT_EQ(pixel(280, 336 - 40), 3) << "the first point stands at 150";
    EXPECT_EQ(screen_text(33, 21, 4), "0302");
    EXPECT_EQ(screen_text(47, 21, 4), "0303");
    EXPECT_EQ(screen_text(61, 21, 4), "0302") << "the date's second run is a point of its own";
}

// Every game of one day: one point, which has no line to another; its value
// (the day's mean, 150) is drawn level across the plot, so the graph by date
// is not left empty.
TEST_F(GraphPanel, OnePointIsDrawnLevelAcrossThePlot) {
    games_with_scores({{5, 120}, {5, 180}});
    settings.panel_mode = 1;
    draw_side_panel();
    for (int x : {280, 450, 624}) EXPECT_EQ(pixel(x, 336 - 40), 3) << x;
    EXPECT_EQ(count_pixels(3, 248, 228, 631, 367), 345) << "the one level line, nothing else";
    EXPECT_EQ(pixel(300, 309), 8) << "the grid is drawn";
    EXPECT_EQ(screen_text(33, 21, 4), "0305");
}

TEST_F(GraphPanel, FewerThanTwoGamesLeaveAnEmptyBox) {
    games_with_scores({{5, 120}});
    for (int mode : {0, 1}) {
        settings.panel_mode = static_cast<std::int16_t>(mode);
        draw_side_panel();
        EXPECT_EQ(count_pixels(0, 260, 240, 620, 355), 0) << mode;
        EXPECT_EQ(screen_text(31, 15, 48), std::string(48, ' ')) << mode;
    }
}

// The panel's point labels are made without snprintf where they can be: the
// same text as "%d" of an index and "%02d%02d" of a date, out-of-range values
// of a damaged file included.
TEST(Graph, PointLabelsAsPrintfWritesThem) {
    const auto index_printed = [](int i) {
        GraphLabel label{};
        std::snprintf(label.data(), label.size(), "%d", i);
        return label;
    };
    const auto date_printed = [](int month, int day) {
        GraphLabel label{};
        std::snprintf(label.data(), label.size(), "%02d%02d", month, day);
        return label;
    };
    for (const int i : {0, 1, 9, 10, 99, 100, 9999, 10000, 99999, 100000, -1, -32768, 2147483647})
        EXPECT_EQ(graph_index_label(i), index_printed(i)) << i;
    const int parts[] = {0, 1, 9, 10, 12, 31, 99, 100, -1, -9, -10, 32767, -32768};
    for (const int month : parts)
        for (const int day : parts) EXPECT_EQ(graph_date_label(month, day), date_printed(month, day)) << month << " " << day;
}
