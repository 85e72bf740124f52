/*
 * Draws through the kit_ calls on the shared graphics plane and checks the result by reading
 * single pixels and counting those of one colour. The fixture resets and starts the plane before a
 * test's body runs, so drawing left by an earlier test cannot change a count. The later tests
 * check what ending, saving and restoring do to the pixels and the palette.
 */
#include "platform/machine/graphics.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit_graph_reset();
        kit_graph_start();
    }
    static int count(int colour) {
        int n = 0;
        for (auto& row : graphics.pixel)
            for (auto p : row) n += p == colour;
        return n;
    }
};

TEST_F(GraphicsTest, StartLoadsThePalette) {
    EXPECT_TRUE(graphics.shown);
    EXPECT_EQ(graphics.palette[9][2], 10);
    EXPECT_EQ(graphics.palette[8][0], 7);
    EXPECT_EQ(graphics.palette[15][1], 10);
    EXPECT_EQ(count(0), kGraphWidth * kGraphHeight);
}

TEST_F(GraphicsTest, LinesIncludeBothEndsAndAreClipped) {
    kit_set_colour(0xC0, 5);
    kit_line(10, 10, 20, 15);
    EXPECT_EQ(graphics.pixel[10][10], 5);
    EXPECT_EQ(graphics.pixel[15][20], 5);
    EXPECT_EQ(count(5), 11);
    kit_set_colour(0xC0, 6);
    kit_line(-100, 399, 2000, 399);
    EXPECT_EQ(count(6), 640);
    kit_set_colour(0xC0, 7);
    kit_line(-50, -50, 700, 700);  // the diagonal crosses the plane
    EXPECT_EQ(graphics.pixel[0][0], 7);
    EXPECT_EQ(graphics.pixel[399][399], 7);
    // Only the points with x = y from 0 to 399 lie on the plane, so its 400 rows set the count.
    EXPECT_EQ(count(7), 400);
    kit_set_colour(0xC0, 2);
    kit_line(700, -5, 700, 500);    // wholly outside
    EXPECT_EQ(count(2), 0);
}

TEST_F(GraphicsTest, BoxCornersInEitherOrder) {
    kit_set_colour(0xC0, 3);
    kit_box(639, 367, 248, 232);
    GraphicsPlane copy = graphics;
    kit_graph_reset();
    kit_graph_start();
    kit_set_colour(0xC0, 3);
    kit_box(248, 232, 639, 367);
    EXPECT_EQ(std::memcmp(copy.pixel, graphics.pixel, sizeof copy.pixel), 0);
    // Both corners belong to the box: 392 columns by 136 rows make 53312 pixels.
    EXPECT_EQ(count(3), (639 - 248 + 1) * (367 - 232 + 1));
    kit_set_colour(0xC0, 4);
    kit_box(-10, -10, 5000, 3);
    EXPECT_EQ(count(4), 640 * 4);
}

TEST_F(GraphicsTest, EndHidesAndSaveRestoresOnce) {
    kit_set_colour(0xC0, 9);
    kit_box(0, 0, 9, 9);
    kit_graph_save();
    kit_graph_end();
    EXPECT_FALSE(graphics.shown);
    EXPECT_EQ(count(9), 0);
    kit_graph_restore();
    EXPECT_EQ(count(9), 100);
    kit_graph_end();
    // The first restore used up the saved picture, so this one must leave the cleared plane as it
    // is.
    kit_graph_restore();
    EXPECT_EQ(count(9), 0);
}

}  // namespace

namespace {

// A blank plane saved (kept as blank, not copied) comes back blank, with its
// palette, over whatever was drawn since; a plane drawn on and cleared is
// blank again, and one drawn on after is saved whole.
TEST_F(GraphicsTest, BlankPictureSavedAndRestored) {
    graphics.palette[3][0] = 9;
    kit_graph_save();
    kit_set_colour(0xC0, 5);
    kit_box(0, 0, 639, 399);
    graphics.palette[3][0] = 1;
    kit_graph_restore();
    EXPECT_EQ(count(0), kGraphWidth * kGraphHeight);
    EXPECT_EQ(graphics.palette[3][0], 9);
    kit_line(0, 0, 9, 0);
    kit_graph_end();
    EXPECT_EQ(count(0), kGraphWidth * kGraphHeight);
    // The 10 pixels counted at the end are this line's alone, x from 0 to 9: the line at row 0 was
    // cleared before the save.
    kit_line(0, 5, 9, 5);
    kit_graph_save();
    kit_graph_end();
    EXPECT_EQ(count(5), 0);
    kit_graph_restore();
    EXPECT_EQ(count(5), 10);
}

}  // namespace
