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

// A window between 1x and 2x (a 1366 x 768 screen's) shows the frame at the
// largest size that fits, each pixel the frame pixel under its centre, on
// black; a key's change reaches it as the whole picture does.
TEST_F(WindowFrame, ShowsThePictureSharpAtASizeBetweenWholeFactors) {
    draw_sample_screen();
    SDL_Window* w = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; w == nullptr && id < 16; ++id) w = SDL_GetWindowFromID(id);
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 1366, 768);
    window().present();
    auto check = [&](const char* when) {
        std::vector<std::uint8_t> shown;
        int width = 0, height = 0;
        ASSERT_TRUE(window_read_pixels(window(), shown, width, height));
        ASSERT_EQ(width, 1366);
        ASSERT_EQ(height, 768);
        const std::vector<std::uint8_t> frame = render_screen_rgb();
        std::size_t wrong = 0, border = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* got = &shown[(static_cast<std::size_t>(y) * width + x) * 3];
                const bool inside = x >= 69 && x < 69 + 1228;
                if (!inside) {
                    border += got[0] != 0 || got[1] != 0 || got[2] != 0;
                    continue;
                }
                const int fx = static_cast<int>((x - 69 + 0.5) * 640 / 1228), fy = static_cast<int>((y + 0.5) * 400 / 768);
                const std::uint8_t* want = &frame[(static_cast<std::size_t>(fy) * 640 + fx) * 3];
                wrong += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
            }
        EXPECT_EQ(wrong, 0u) << when;
        EXPECT_EQ(border, 0u) << when;
    };
    check("first shown");
    kit_put_text(40, 20, "changed", 0xC1);
    window().present();
    check("after a change");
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

TEST(WindowPlacement, WholeFromTwoUpElseTheLargestSizeThatFitsCentredOnBlack) {
    struct Case {
        int w, h, scale, x, y, drawn_w, drawn_h;
    };
    const Case cases[] = {
        {640, 400, 1, 0, 0, 640, 400},       {1280, 800, 2, 0, 0, 1280, 800},    {1500, 900, 2, 110, 50, 1280, 800},
        {1920, 1080, 2, 320, 140, 1280, 800}, {3840, 2160, 5, 320, 80, 3200, 2000},
        {1366, 768, 0, 69, 0, 1228, 768},    {1279, 800, 0, 0, 0, 1279, 799},    {1000, 700, 0, 0, 37, 1000, 625},
        {1000, 2000, 0, 0, 687, 1000, 625},  {800, 400, 1, 80, 0, 640, 400},     {2000, 790, 0, 368, 0, 1264, 790},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = window_place_frame(c.w, c.h);
        EXPECT_EQ(p.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.w, c.drawn_w) << c.w << "x" << c.h;
        EXPECT_EQ(p.h, c.drawn_h) << c.w << "x" << c.h;
    }
}

// The window's start: the frame's fit for the usable area less the window
// manager's decorations, the decorations inside the usable area.
TEST(WindowPlacement, TheStartFitsTheUsableAreaWithTheDecorationsInside) {
    struct Case {
        ScreenRect usable;
        WindowBorders borders;  // top, left, bottom, right
        ScreenRect area;
    } cases[] = {
        {{0, 0, 1366, 768}, {}, {69, 0, 1228, 768}},                       // no window manager: as before
        {{0, 0, 1366, 768}, {20, 1, 5, 1}, {89, 20, 1188, 743}},           // openbox's title bar and borders
        {{0, 27, 1366, 741}, {30, 0, 0, 0}, {114, 57, 1137, 711}},         // a panel above, a thick title bar
        {{0, 0, 1920, 1080}, {20, 1, 5, 1}, {320, 147, 1280, 800}},        // 2x still fits
        {{0, 0, 800, 600}, {20, 1, 5, 1}, {1, 58, 798, 498}},
        {{0, 0, 640, 400}, {20, 1, 5, 1}, {1, 20, 640, 400}},              // too small: never below 640 x 400
        {{1920, 0, 1366, 768}, {20, 1, 5, 1}, {2009, 20, 1188, 743}},      // a second display
    };
    for (const Case& c : cases) {
        const ScreenRect a = window_start_area(c.usable, c.borders);
        EXPECT_EQ(a, c.area) << c.usable.w << "x" << c.usable.h << " top " << c.borders.top << ": " << a.x << "," << a.y
                             << " " << a.w << "x" << a.h;
    }
}

// Drawn sharp: every frame pixel shows, as a run of whole pixels one or two
// long at sizes under 2x, and the drawn pixel under its centre is its own.
TEST(WindowPlacement, EachDrawnPixelShowsTheFramePixelUnderItsCentre) {
    for (const int drawn : {641, 1000, 1228, 1279, 768, 401, 799}) {
        const int frame = drawn >= 1000 || drawn == 641 ? 640 : 400;
        const std::vector<int> source = window_source_pixels(drawn, frame);
        ASSERT_EQ(static_cast<int>(source.size()), drawn);
        std::vector<int> run(frame, 0);
        for (int d = 0; d < drawn; ++d) {
            ASSERT_TRUE(d == 0 || source[d] == source[d - 1] || source[d] == source[d - 1] + 1) << drawn << " at " << d;
            ++run[source[d]];
        }
        for (int f = 0; f < frame; ++f) {
            EXPECT_TRUE(run[f] == 1 || run[f] == 2) << drawn << ": frame pixel " << f << " drawn " << run[f];
            const int centre = static_cast<int>((f + 0.5) * drawn / frame);
            EXPECT_EQ(source[centre], f) << drawn << ": frame pixel " << f;
        }
    }
}

}  // namespace
