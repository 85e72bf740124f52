/*
 * Draws grooves, filled boxes, outlines and raised boxes into the graphics plane and reads single
 * pixels back. SetUp starts the plane after the screen fixture, and a test that draws several
 * times starts it again in between. Box corners are inclusive, and the plane runs from 0 to 639
 * across and 0 to 399 down. Where the background matters, settings.clr_bg and the fill get the
 * same colour.
 */
#include "tui/draw.h"

#include <cstring>

#include "state/settings.h"
#include "screen_fixture.h"

namespace {

class DrawTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        kit_graph_start();
    }
    // Counting one colour along a row gives the length of a clipped line.
    static int count_row(int y, int colour) {
        int n = 0;
        for (int x = 0; x < kGraphWidth; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

TEST_F(DrawTest, GrooveColoursForEachBackground) {
    // A groove is a shade line at the given coordinates and a light line one pixel right and down:
    // 10,50 to 20,50 has its light line from 11,51 to 21,51. Both colours have to differ from the
    // background, so on 8 the shade becomes 0 and on 7 the light becomes 15.
    struct Case {
        int bg, shade, light;
    } cases[] = {{15, 8, 7}, {7, 8, 15}, {8, 0, 7}, {1, 8, 7}};
    for (const Case& c : cases) {
        kit_graph_start();
        settings.clr_bg = static_cast<std::int16_t>(c.bg);
        fill_box(0, 0, 639, 399, c.bg);
        draw_groove(10, 50, 20, 50);
        EXPECT_EQ(pixel(10, 50), c.shade) << c.bg;
        EXPECT_EQ(pixel(20, 50), c.shade) << c.bg;
        EXPECT_EQ(pixel(11, 51), c.light) << c.bg;
        EXPECT_EQ(pixel(21, 51), c.light) << c.bg;
        EXPECT_EQ(pixel(10, 51), c.bg) << c.bg;
        draw_groove(100, 60, 100, 70);  // vertical: the light line to the right
        EXPECT_EQ(pixel(100, 60), c.shade) << c.bg;
        EXPECT_EQ(pixel(101, 71), c.light) << c.bg;
    }
}

TEST_F(DrawTest, GrooveAcrossTheScreenIsClipped) {
    settings.clr_bg = 15;
    fill_box(0, 0, 639, 399, 15);
    // Column 640 is one past the edge. The shade line fills all 640 pixels of row 31, while the
    // light line starts at column 1 and keeps 639.
    draw_groove(0, 31, 640, 31);
    EXPECT_EQ(count_row(31, 8), 640);
    EXPECT_EQ(count_row(32, 7), 639);
    EXPECT_EQ(pixel(0, 32), 15);
    EXPECT_EQ(pixel(1, 32), 7);
    EXPECT_EQ(count_row(30, 15), 640);
    EXPECT_EQ(count_row(33, 15), 640);
}

TEST_F(DrawTest, FillBoxCornersInEitherOrder) {
    fill_box(639, 367, 248, 232, 12);
    // Keeps a copy of the whole plane, so that any stray pixel in either drawing shows up in the
    // comparison.
    GraphicsPlane first = graphics;
    kit_graph_start();
    fill_box(248, 232, 639, 367, 12);
    EXPECT_EQ(std::memcmp(first.pixel, graphics.pixel, sizeof first.pixel), 0);
    EXPECT_EQ(pixel(248, 232), 12);
    EXPECT_EQ(pixel(247, 232), 0);
    EXPECT_EQ(pixel(639, 368), 0);
}

TEST_F(DrawTest, RectOutline) {
    draw_rect(10, 10, 20, 15, 3);
    EXPECT_EQ(pixel(10, 10), 3);
    EXPECT_EQ(pixel(20, 15), 3);
    EXPECT_EQ(pixel(15, 10), 3);
    EXPECT_EQ(pixel(10, 12), 3);
    EXPECT_EQ(pixel(20, 12), 3);
    EXPECT_EQ(pixel(15, 12), 0);
    EXPECT_EQ(graphics.colour, 3);  // the colour stays selected
}

TEST_F(DrawTest, RaisedBoxOnABoxOfTheSameSize) {
    settings.clr_bg = 15;
    fill_box(100, 100, 200, 150, 15);
    draw_raised_box(100, 100, 200, 150);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pixel(150, 100 + i), 7) << i;  // top
        EXPECT_EQ(pixel(100 + i, 125), 7) << i;  // left
        EXPECT_EQ(pixel(150, 150 - i), 8) << i;  // bottom
        EXPECT_EQ(pixel(200 - i, 125), 8) << i;  // right
    }
    EXPECT_EQ(pixel(100, 150), 7);  // the left edge runs to the bottom corner
    EXPECT_EQ(pixel(200, 100), 7);  // the top edge runs to the right corner
    EXPECT_EQ(pixel(101, 149), 7);
    // Each edge is two pixels thick, so the untouched inside runs from 102 to 198 across and from
    // 102 to 148 down.
    for (int y = 102; y <= 148; ++y)
        for (int x = 102; x <= 198; ++x) ASSERT_EQ(pixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(pixel(99, 125), 0);
    EXPECT_EQ(pixel(201, 125), 0);
}

TEST_F(DrawTest, RaisedBoxClipped) {
    // Of this box only the two top rows, 390 and 391, fall inside the plane.
    draw_raised_box(-10, 390, 700, 420);
    EXPECT_EQ(pixel(0, 390), 7);
    EXPECT_EQ(pixel(639, 391), 7);
    EXPECT_EQ(pixel(0, 399), 0);  // the left edges lie outside the plane
    EXPECT_EQ(pixel(320, 399), 0);  // and so do the bottom ones
}

}  // namespace
