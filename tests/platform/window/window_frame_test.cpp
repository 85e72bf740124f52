// The window shows the composed frame, pixel for pixel, and redraws only the
// rows that changed.
#include <gtest/gtest.h>

#include "platform/machine/graphics.h"
#include "platform/render/frame.h"
#include "platform/window/window_view.h"
#include "window_fixture.h"

namespace {

class WindowFrame : public WindowFixture {
protected:
    // A screen with every kind of drawing: plane boxes and lines in several
    // colours, text in plain, reversed and underlined attributes, full-width
    // text, a user-defined character and a thin cursor.
    static void draw_sample_screen() {
        kit_graph_start();
        kit_set_colour(0xC0, 1);
        kit_box(0, 0, 639, 399);
        kit_set_colour(0xC0, 7);
        kit_box(40, 40, 300, 200);
        kit_set_colour(0xC0, 4);
        kit_line(0, 399, 639, 0);
        kit_put_text(2, 1, "Kegwise 123 ABC", 0xE1);
        kit_put_text(2, 3, "reverse", 0x45);
        kit_put_text(2, 5, "underline", 0x29);
        kit_put_text(2, 7, "\x82\xA0\x8A\xBF\x8E\x9A", 0xC1);  // full-width text
        std::uint8_t pattern[32];
        for (int i = 0; i < 32; ++i) pattern[i] = static_cast<std::uint8_t>(i % 2 ? 0xAA : 0x55);
        kit_define_char(0xEBA0, pattern);
        kit_put_text(20, 9, "\xEB\xA0", 0xA1);
        kit_set_cursor(10, 12);
        kit_cursor_thin(true);
        kit_cursor_show(true);
    }

    // The composed frame scaled by a whole factor, nearest pixel.
    static std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& rgb, int scale) {
        std::vector<std::uint8_t> out(rgb.size() * scale * scale);
        const int w = kFrameWidth * scale;
        for (int y = 0; y < kFrameHeight * scale; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    out[(static_cast<std::size_t>(y) * w + x) * 3 + c] =
                        rgb[(static_cast<std::size_t>(y / scale) * kFrameWidth + x / scale) * 3 + c];
        return out;
    }
};

TEST_F(WindowFrame, ShowsThePngPictureAtScalesOneAndTwo) {
    for (int scale : {1, 2}) {
        open_window(scale);
        if (IsSkipped()) return;
        draw_sample_screen();
        window().present();
        std::vector<std::uint8_t> shown;
        int w = 0, h = 0;
        ASSERT_TRUE(window_read_pixels(window(), shown, w, h));
        ASSERT_EQ(w, kFrameWidth * scale);
        ASSERT_EQ(h, kFrameHeight * scale);
        const std::vector<std::uint8_t> want = scaled(render_screen_rgb(), scale);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < want.size(); ++i) differing += shown[i] != want[i];
        EXPECT_EQ(differing, 0u) << "scale " << scale;
    }
}

TEST_F(WindowFrame, RedrawsOnlyTheRowsThatChanged) {
    draw_sample_screen();
    kit_cursor_show(false);
    EXPECT_EQ(window_present_rows(window()), kTextRows);
    EXPECT_EQ(window_present_rows(window()), 0) << "nothing changed";
    kit_put_text(2, 1, "Kegwise 123 ABC", 0xE1);
    EXPECT_EQ(window_present_rows(window()), 0) << "the same text again";
    kit_put_text(2, 15, "12:00:01", 0xE1);
    EXPECT_EQ(window_present_rows(window()), 1) << "one row of text";
    kit_set_colour(0xC0, 2);
    kit_line(0, 100, 639, 100);  // pixel row 100 lies in text row 6
    EXPECT_EQ(window_present_rows(window()), 1) << "one line of the plane";
    kit_set_cursor(3, 20);
    kit_cursor_show(true);
    EXPECT_EQ(window_present_rows(window()), 1) << "the cursor appearing";
    kit_set_cursor(3, 22);
    EXPECT_EQ(window_present_rows(window()), 2) << "the cursor moving leaves one row, enters another";
}

}  // namespace

namespace {

TEST(WindowPlacement, LargestWholeScaleCentredOnBlack) {
    struct Case {
        int w, h, scale, x, y;
    };
    const Case cases[] = {
        {640, 400, 1, 0, 0},      {1280, 800, 2, 0, 0},   {1500, 900, 2, 110, 50},  {1279, 800, 1, 319, 200},
        {1920, 1080, 2, 320, 140}, {3840, 2160, 5, 320, 80}, {1000, 2000, 1, 180, 800},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = window_place_frame(c.w, c.h);
        EXPECT_EQ(p.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.w, 640 * c.scale);
        EXPECT_EQ(p.h, 400 * c.scale);
    }
}

}  // namespace
