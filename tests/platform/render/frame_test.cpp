// The composed picture against a plain pixel-by-pixel drawing of the same
// screen, over screens that use every attribute, character kind, cursor and
// plane state; and the PNG of a screen read back as that picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../png_read.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/font.h"
#include "platform/render/frame.h"
#include "platform/render/png.h"
#include "platform/render/snapshot.h"

namespace {

// The picture drawn one pixel at a time, as frame.h describes it.
std::vector<std::uint8_t> drawn_pixel_by_pixel(const TextScreen& screen, const GraphicsPlane& plane) {
    std::vector<std::uint8_t> rgb(kFrameBytes, 0);
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // Three bytes per pixel, row after row: pixel (2,1) starts at byte (kFrameWidth + 2) * 3.
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kFrameWidth + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    };
    // When the plane is hidden the loop does not run and the background stays black from the
    // zeroed buffer.
    for (int y = 0; y < kFrameHeight && plane.shown; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const auto& c = plane.palette[plane.pixel[y][x] & 15];
            // Multiplying by 17 spreads a 4-bit level over a whole byte: 0 stays 0, 7 becomes 119
            // and 15 becomes 255.
            put(x, y, static_cast<std::uint8_t>((c[0] & 15) * 17), static_cast<std::uint8_t>((c[1] & 15) * 17),
                static_cast<std::uint8_t>((c[2] & 15) * 17));
        }
    // A user-defined pattern takes precedence over the font. A code that neither of them has is
    // drawn blank.
    auto glyph = [&](std::uint16_t code, bool wide) {
        Glyph16 g;
        auto it = screen.user_chars.find(code);
        if (it != screen.user_chars.end()) {
            // A wide pattern holds the 16 rows of its left half first and then those of its right
            // half. With the pattern used below, row 0 is 0xFF from byte 0 and 1 from byte 16,
            // giving 0xFF01. A single character uses the first 16 bytes alone.
            for (int y = 0; y < 16; ++y)
                g.row[y] = static_cast<std::uint16_t>(it->second[y] << 8 | (wide ? it->second[16 + y] : 0));
        } else if (code == ' ' || !font_glyph(code, g)) {
            g = Glyph16{};
        }
        return g;
    };
    auto cell = [&](int col, int row, const Glyph16& g, int first) {
        const std::uint8_t attr = screen.cell[row][col].attr;
        // With bit 0 clear the cell paints nothing at all, not even reverse or underline, and the
        // plane shows through.
        if ((attr & 1) == 0) return;
        // The top three bits are the colour: bit 2 is green, bit 1 red and bit 0 blue. Attribute
        // 0xC9 gives 6, which is red and green together, so yellow.
        const int c = attr >> 5;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                // The glyph's leftmost pixel is its highest bit. With first 0 the cell takes bits
                // 15 to 8, with first 8 bits 7 to 0. Underline (8) turns the whole bottom row into
                // stroke.
                const bool stroke = (g.row[y] & (0x8000 >> (first + x))) != 0 || ((attr & 8) != 0 && y == 15);
                // Reverse (4) swaps which pixels are painted: the ground gets the colour and the
                // strokes are left as they were, so the plane shows through them.
                if (stroke != ((attr & 4) != 0))
                    put(col * 8 + x, row * 16 + y, c & 2 ? 255 : 0, c & 4 ? 255 : 0, c & 1 ? 255 : 0);
            }
    };
    for (int row = 0; row < kTextRows; ++row)
        for (int col = 0; col < kTextCols; ++col) {
            const TextCell& c = screen.cell[row][col];
            if (cell_is_whole_wide_left(screen, col, row)) {
                const Glyph16 g = glyph(c.code, true);
                cell(col, row, g, 0);
                // The right half is drawn with the attribute of its own cell, which may differ
                // from the left one's.
                cell(col + 1, row, g, 8);
                ++col;
            } else {
                // A half without its partner has no strokes, but its attribute still counts, so in
                // reverse it becomes a solid block.
                cell(col, row, c.part == CellPart::Single ? glyph(c.code, false) : Glyph16{}, 0);
            }
        }
    // The cursor goes on last, in white, and covers text and plane alike. A thin one takes only
    // pixel rows 12 to 15 of its cell.
    const TextCursor& cur = screen.cursor;
    if (cur.shown && cur.row >= 0 && cur.row < kTextRows && cur.col >= 0 && cur.col < kTextCols)
        for (int y = cur.thin ? 12 : 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) put(cur.col * 8 + x, cur.row * 16 + y, 255, 255, 255);
    return rgb;
}

// Text in every attribute (colour, reverse, underline, shown or not) and of
// every kind: ASCII, half-width kana, JIS X 0208, NEC row 13, user-defined
// single and wide, a wide character's half left alone, spaces.
void put_every_kind_of_text() {
    const std::uint8_t pattern[32] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF, 0x18, 0x3C, 0x7E, 0xFF,
                                      0, 0xAA, 0x55, 0xAA, 1, 3, 7, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF,
                                      0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1};
    kit_define_char(0xEBA0, pattern);
    kit_define_char(0x0080, pattern);
    // Twelve attributes go on a row, six columns apart: attribute 13 lands at row 1, column 6. The
    // last, 255, is on row 21, and no text reaches column 74, so the extra text below overwrites
    // none of it.
    for (int a = 0; a < 256; ++a) {
        const int row = a / 12, col = (a % 12) * 6;
        kit_put_text(col, row, (a & 1) != 0 ? "A\xb1\x82\xa0" : "g\x87\x40\xeb\xa0", static_cast<std::uint8_t>(a));
    }
    kit_put_text(74, 0, "\x80 \x88\x9f", 0xE1);
    // Attribute 0x25 is blue, reversed and shown, so the left half that remains after the next
    // call must come out as a solid blue cell.
    kit_put_text(74, 1, "\x88\x9f", 0x25);
    kit_put_text(75, 1, "x", 0x45);  // the right half of the wide one overwritten
    kit_put_text(0, 23, "Kegwise \x96\x7b\x93\xfa 1996/04/04", 0xC9);
    kit_fill_attr(0, 24, 79, 24, 0x85);
}

// draw is a plain function pointer, so the lambdas cannot capture anything and work on the global
// screen and plane.
struct Screen {
    const char* what;
    void (*draw)();
};

void plane_in_sixteen_colours() {
    kit_graph_start();
    for (int i = 0; i < 16; ++i) {
        kit_set_colour(0xC0, i);
        // Boxes are 78 pixels wide but only 40 apart, so each covers part of the one before. The
        // last runs to x = 677 and is clipped at the right edge.
        kit_box(i * 40, i * 10, i * 40 + 77, i * 10 + 150);
        kit_line(0, i * 25, 639, 399 - i * 25);
    }
}

const Screen kScreens[] = {
    {"text alone, plane hidden", [] { put_every_kind_of_text(); }},
    {"text over a plane of 16 colours", [] {
         plane_in_sixteen_colours();
         put_every_kind_of_text();
     }},
    {"the plane's palette changed", [] {
         plane_in_sixteen_colours();
         // Entry i gets level i for red, green and blue alike, a ramp of greys. This has to follow
         // the drawing helper, since starting the plane loads the standard palette.
         for (int i = 0; i < 16; ++i)
             for (auto& level : graphics.palette[i]) level = static_cast<std::uint8_t>(i);
         graphics.palette[3][0] = 0x1F;  // above 15: its low 4 bits
         put_every_kind_of_text();
     }},
    {"the plane drawn, then hidden", [] {
         plane_in_sixteen_colours();
         put_every_kind_of_text();
         // The pixels stay in the plane, so the picture is right only if the shown flag is obeyed.
         graphics.shown = false;
     }},
    {"block cursor at the bottom right", [] {
         put_every_kind_of_text();
         kit_set_cursor(79, 24);
         kit_cursor_show(true);
     }},
    {"thin cursor on a wide character", [] {
         plane_in_sixteen_colours();
         put_every_kind_of_text();
         // Column 2 is the right half of the wide character that attribute 0 put in columns 1 and
         // 2.
         kit_set_cursor(2, 0);
         kit_cursor_thin(true);
         kit_cursor_show(true);
     }},
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        kit_text_reset();
        kit_graph_reset();
    }
    // The screen and the plane are global, so they are reset afterwards too and no later test sees
    // this one's drawing.
    void TearDown() override {
        kit_text_reset();
        kit_graph_reset();
    }
};

TEST_F(Frame, TheComposedPictureIsThePixelByPixelOne) {
    for (const Screen& s : kScreens) {
        // SetUp runs once for the whole test, so each screen of the loop needs its own reset, or
        // it would be drawn over the last one.
        kit_text_reset();
        kit_graph_reset();
        s.draw();
        const std::vector<std::uint8_t> want = drawn_pixel_by_pixel(text_screen, graphics);
        EXPECT_TRUE(render_screen_rgb() == want) << s.what;
        // Rows composed in bands (the window's way) make the same colours.
        std::vector<std::uint8_t> bands(kFramePixels, 0xEE);
        // Both row numbers are inclusive: the three calls cover rows 0 to 6, row 7 alone and rows
        // 8 to 24. A pixel that no band wrote would keep the filler 0xEE and show up in the
        // comparison.
        compose_frame_rows(bands, 0, 6, true);
        compose_frame_rows(bands, 7, 7, true);
        compose_frame_rows(bands, 8, kTextRows - 1, true);
        EXPECT_TRUE(bands == render_screen_colours(text_screen, graphics)) << s.what;
    }
}

// A screen's PNG holds its picture exactly, whether its colours fit in 16
// (two pixels a byte) or not: a plane of 16 colours unlike the text's, with
// all of them shown, and with only some shown.
TEST_F(Frame, TheScreensPngHoldsItsPicture) {
    // The process number in the name keeps test runs going on at the same time from writing to
    // each other's file.
    const std::string path = ::testing::TempDir() + "kegwise_frame_" + std::to_string(::getpid()) + ".png";
    const Screen more_than_16 = {"24 colours", [] {
                                     plane_in_sixteen_colours();
                                     // Every entry has green level 3, which becomes 51, while text
                                     // colours use only 0 and 255. The 16 plane colours therefore
                                     // never match the 8 of the text, which makes 24.
                                     for (int i = 0; i < 16; ++i) {
                                         graphics.palette[i][0] = static_cast<std::uint8_t>(i);
                                         graphics.palette[i][1] = 3;
                                         graphics.palette[i][2] = static_cast<std::uint8_t>(15 - i);
                                     }
                                     put_every_kind_of_text();
                                 }};
    const Screen few_shown = {"16 plane colours, 2 shown", [] {
                                  kit_graph_start();
                                  // Red and green become equal in all entries, while blue keeps
                                  // what the start loaded. Only colours 0 and 5 then appear on the
                                  // plane.
                                  for (int i = 0; i < 16; ++i) graphics.palette[i][0] = graphics.palette[i][1] = 7;
                                  kit_set_colour(0xC0, 5);
                                  kit_box(10, 10, 300, 300);
                                  kit_put_text(2, 2, "Kegwise", 0xA1);
                              }};
    std::vector<Screen> screens(std::begin(kScreens), std::end(kScreens));
    screens.push_back(more_than_16);
    screens.push_back(few_shown);
    for (const Screen& s : screens) {
        kit_text_reset();
        kit_graph_reset();
        s.draw();
        std::string error;
        ASSERT_TRUE(write_screen_png(path, error)) << error;
        std::vector<std::uint8_t> got;
        ASSERT_TRUE(decode_png(path, got)) << s.what;
        // The file is compared with the picture of the same unchanged screen, so a wrong palette
        // or pixel packing in the PNG shows up as a difference.
        EXPECT_TRUE(got == render_screen_rgb()) << s.what;
    }
    std::remove(path.c_str());
}

}  // namespace
