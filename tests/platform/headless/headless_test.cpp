/*
 * Runs the screen and keyboard without a display and checks what comes out: bytes typed from a
 * script, a text snapshot, and pictures read back from PNG files. The screen tests put characters,
 * colours and boxes into shared text and graphics state, render it at 640 by 400 in RGB, and
 * compare single pixels or the whole buffer. The fixture resets that state before each of its
 * tests. The font tests run outside it, and the one that changes the font directories restores
 * them at its end.
 */
#include "platform/headless/frontend_headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../font_cache_home.h"
#include "../../png_read.h"
#include "../../test_files.h"
#include "platform/machine/console.h"
#include "platform/dos/exit.h"
#include "platform/render/font.h"
#include "platform/machine/graphics.h"
#include "platform/render/png.h"
#include "platform/render/snapshot.h"
#include "platform/machine/text_screen.h"

namespace {

// The screen and console state is global, so it is cleared before each test. The front end is
// installed as a bare pointer to an object the test owns, so TearDown withdraws it before another
// test can call it.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit_text_reset();
        kit_graph_reset();
        console_reset();
    }
    void TearDown() override { set_frontend(nullptr); }
};

TEST_F(HeadlessTest, TypesTheScriptThenWritesSnapshotsAndEndsWithStatus3) {
    std::string dir = ::testing::TempDir();
    // The process id keeps runs at the same time apart. Removing both files first means that a
    // leftover cannot pass for this run's output.
    std::string tag = std::to_string(getpid());
    std::string screen = dir + "kegwise_headless_" + tag + ".txt", picture = dir + "kegwise_headless_" + tag + ".png";
    std::remove(screen.c_str());
    std::remove(picture.c_str());
    std::string error;
    auto fe = make_headless_frontend("a{UP}", screen, picture, error);
    ASSERT_TRUE(fe) << error;
    set_frontend(fe.get());
    kit_graph_start();
    kit_put_text(0, 0, "\x82\xa0" "done", 225);
    // The letter gives one byte and {UP} gives two, 127 and 25, so three reads use up the script.
    EXPECT_EQ(console_read_byte(true), 'a');
    EXPECT_EQ(console_read_byte(false), 127);
    EXPECT_EQ(console_read_byte(false), 25);
    // The end of the program arrives as an exception. If none is thrown, status stays 0 and the
    // check for 3 fails.
    int status = 0;
    try {
        console_read_byte(false);  // a poll after the script ran out ends too
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 3);
    std::string text = read_file(screen);
    EXPECT_EQ(text, text_snapshot());
    // The kana takes two cells and "done" four, which leaves 74 of the 80 columns as spaces.
    EXPECT_EQ(text.substr(0, text.find('\n')), "あdone" + std::string(74, ' '));
    std::string png = read_file(picture);
    // The reads below reach byte 23. A PNG starts with an 8-byte signature, then the IHDR chunk's
    // 4-byte length and 4-byte type, which puts the width at 16 and the height at 20.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // IHDR width and height, big-endian
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint8_t>(png[at]) << 24) | (static_cast<std::uint8_t>(png[at + 1]) << 16) |
               (static_cast<std::uint8_t>(png[at + 2]) << 8) | static_cast<std::uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 400);
    std::remove(screen.c_str());
    std::remove(picture.c_str());
}

TEST_F(HeadlessTest, BadScriptGivesNoFrontEnd) {
    std::string error;
    EXPECT_FALSE(make_headless_frontend("{NOPE}", "", "", error));
    // A refused script must come with a message that names the key it did not know.
    EXPECT_NE(error.find("NOPE"), std::string::npos);
}

TEST_F(HeadlessTest, UnwritableSnapshotIsReportedNotFatal) {
    testing::internal::CaptureStderr();
    // Both paths fail and each must be named, so a failed text file may not keep the picture from
    // being tried.
    write_headless_snapshots("/nonexistent-dir/x.txt", "/nonexistent-dir/x.png");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("x.txt"), std::string::npos);
    EXPECT_NE(err.find("x.png"), std::string::npos);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb at(const std::vector<std::uint8_t>& rgb, int x, int y) {
    // Rows are 640 pixels of three bytes, top row first: x 79, y 0 starts at byte 237. Nothing
    // checks the range, so x must stay below 640 and y below 400.
    std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

TEST_F(HeadlessTest, PictureFollowsTheScreenModel) {
    kit_graph_start();
    kit_set_colour(0xC0, 9);  // dark blue: 0, 0, 10 -> 0, 0, 170
    // The box covers the whole plane, so wherever text leaves a pixel open this blue shows and not
    // black.
    kit_box(0, 0, 639, 399);
    kit_put_text(0, 0, " ", 37);     // reversed blue space: a solid blue bar
    kit_put_text(1, 0, " ", 225);    // plain white space: the plane shows
    kit_put_text(2, 0, "\x81\xa1", 225);  // ■ full-width black square, white strokes
    kit_put_text(4, 0, "\x81\xa1", 229);  // the same reversed: strokes show the plane
    kit_put_text(6, 0, "x", 0);      // not shown
    const std::uint8_t spare[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 7, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF,
                                    1, 3, 7, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    kit_define_char(0xEB9F, spare);
    kit_put_text(8, 0, "\xeb\x9f", 65);  // red strokes from the pattern
    std::vector<std::uint8_t> rgb = render_screen_rgb();
    const Rgb plane{0, 0, 170}, blue{0, 0, 255}, white{255, 255, 255}, red{255, 0, 0};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(at(rgb, x, y), blue) << x << "," << y;
    // Cells are 8 pixels wide: x 12 lies in column 1, 24 in the middle of the square at columns 2
    // and 3, 40 in the reversed one at 4 and 5, and 48 in column 6, whose x is hidden.
    EXPECT_EQ(at(rgb, 12, 8), plane);
    EXPECT_EQ(at(rgb, 24, 8), white);   // inside the square
    EXPECT_EQ(at(rgb, 40, 8), plane);   // the reversed square's strokes
    EXPECT_EQ(at(rgb, 48, 8), plane);
    EXPECT_EQ(at(rgb, 64 + 15, 0), red);   // spare: row 0 has its rightmost pixel
    EXPECT_EQ(at(rgb, 64 + 14, 0), plane);
    EXPECT_EQ(at(rgb, 64, 15), red);       // row 15 is full
    EXPECT_EQ(at(rgb, 100, 200), plane);
    graphics.shown = false;
    // The buffer is a copy of the screen at the time of the call, so the change shows only after
    // rendering again.
    rgb = render_screen_rgb();
    EXPECT_EQ(at(rgb, 100, 200), (Rgb{0, 0, 0}));
}

TEST(Font, ShinonomeAndUnifontGlyphs) {
    struct Case {
        std::uint16_t code;
        int width;
    } cases[] = {{'A', 8}, {0xB1, 8}, {0x82A0, 16}, {0x889F, 16}, {0x8740, 16}, {0x8754, 16}};
    for (const Case& c : cases) {
        Glyph16 g;
        ASSERT_TRUE(font_glyph(c.code, g)) << std::hex << c.code;
        EXPECT_EQ(g.width, c.width) << std::hex << c.code;
        // Counts the set bits of all rows, which tells a drawn glyph from a blank one of the right
        // width.
        int ink = 0;
        for (auto r : g.row) ink += __builtin_popcount(r);
        EXPECT_GT(ink, 10) << std::hex << c.code;
    }
}

// The file holds the picture exactly: a screen's few colours, and a picture
// of more colours than a palette holds.
TEST_F(HeadlessTest, PngHoldsThePictureExactly) {
    kit_graph_start();
    // Sixteen stripes of 40 pixels fill the width: colour 15 takes x 600 to 639.
    for (int c = 0; c < 16; ++c) {
        kit_set_colour(0xC0, c);
        kit_box(c * 40, 0, c * 40 + 39, 399);
    }
    // The text takes ten cells, eight for the word and its space and two for the kana, so eight
    // copies fill the 80 columns. The attribute carries a in its top three bits: a = 7 gives 225.
    for (int a = 0; a < 8; ++a) kit_put_text(a * 10, 3, "Kegwise \x82\xa0", static_cast<std::uint8_t>(a << 5 | 1));
    std::vector<std::uint8_t> many(640 * 400 * 3);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const std::string path = ::testing::TempDir() + "kegwise_exact_" + std::to_string(getpid()) + ".png";
    // Both pictures go to the same path in turn, so the second round also needs an existing file
    // to be replaced.
    for (const std::vector<std::uint8_t>& want : {render_screen_rgb(), many}) {
        std::string error;
        ASSERT_TRUE(write_png_rgb(path, 640, 400, want, error)) << error;
        std::vector<std::uint8_t> got;
        ASSERT_TRUE(decode_png(path, got));
        EXPECT_TRUE(got == want);
    }
    std::remove(path.c_str());
}

// Every two-byte code takes its two cells: NEC row 13's Roman numerals and
// signs, the IBM and NEC-selected forms, as wide as the JIS X 0208 signs,
// and those that are JIS X 0208 signs drawn as these are.
TEST_F(HeadlessTest, TwoByteCodesAreDrawnFullWidthInThePng) {
    struct Code {
        std::uint16_t code;
        std::uint16_t twin;  // its JIS X 0208 form, 0 for none
    };
    const Code codes[] = {
        {0x8754, 0}, {0x8755, 0}, {0x8756, 0}, {0x8757, 0}, {0x8758, 0}, {0x8759, 0}, {0x875A, 0},  // I .. VII
        {0x875B, 0}, {0x875C, 0}, {0x875D, 0},                                                      // VIII .. X
        {0x8790, 0x81E0}, {0x8791, 0x81DF}, {0x8792, 0x81E7}, {0x8793, 0}, {0x8794, 0}, {0x8795, 0x81E3},
        {0x8796, 0x81DB}, {0x8797, 0x81DA}, {0x8798, 0}, {0x8799, 0}, {0x879A, 0x81E6}, {0x879B, 0x81BF},
        {0x879C, 0x81BE},
        {0xEEEF, 0}, {0xFA40, 0}, {0xFA4A, 0}, {0xEEF9, 0x81CA}, {0xFA54, 0x81CA}, {0xFA5B, 0x81E6},
    };
    auto put = [](int col, int row, std::uint16_t code) {
        // High byte first, then the NUL that ends the text: 0x8754 becomes 87 54 00.
        const char text[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
        kit_put_text(col, row, text, 0xE1);
    };
    // Twenty codes stand side by side, four columns apart, and each band is two text rows high,
    // with the twin right below its code. Code 23, 0xEEEF, goes to column 12, row 2, which is
    // pixel 96, 32 in the check further down.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        put(static_cast<int>(i % 20) * 4, static_cast<int>(i / 20) * 2, codes[i].code);
        if (codes[i].twin != 0) put(static_cast<int>(i % 20) * 4, static_cast<int>(i / 20) * 2 + 1, codes[i].twin);
    }
    const std::string path = ::testing::TempDir() + "kegwise_wide_" + std::to_string(getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(write_screen_png(path, error)) << error;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(decode_png(path, rgb));
    std::remove(path.c_str());
    // The text is white and nothing is drawn on the plane, so the red channel alone tells ink from
    // ground.
    auto ink = [&](int x, int y) { return rgb[(static_cast<std::size_t>(y) * 640 + x) * 3] != 0; };
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const int x0 = static_cast<int>(i % 20) * 32, y0 = static_cast<int>(i / 20) * 32;
        // The halves are counted apart because a glyph cut to one cell would still leave ink in
        // the left one.
        int left = 0, right = 0, differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                (x < 8 ? left : right) += ink(x0 + x, y0 + y);
                // The twin is one text row lower, hence the 16 added to y. For a code without a
                // twin, differing stays 0 and its check holds by itself.
                if (codes[i].twin != 0) differing += ink(x0 + x, y0 + y) != ink(x0 + x, y0 + 16 + y);
            }
        EXPECT_GT(left, 0) << std::hex << codes[i].code;
        EXPECT_GT(right, 0) << std::hex << codes[i].code << ": the right cell is empty";
        EXPECT_EQ(differing, 0) << std::hex << codes[i].code << " is drawn unlike " << codes[i].twin;
    }
}

// The compressed fonts are kept uncompressed in the user's cache, named by
// their content: a later start reads the copy, the same glyphs come of it,
// and a damaged copy is not used but written anew.
TEST(Font, CompressedFontsAreKeptInTheCacheByContent) {
    const FontCacheHome cache("kegwise_font_cache");
    auto glyphs = sample_glyphs;
    // This first call fills the cache, and its result is the measure for the later ones.
    const std::string first = glyphs();
    const std::filesystem::path dir = cache.dir / "kegwise/fonts";
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 2u) << "the two Shinonome files";
    EXPECT_EQ(glyphs(), first) << "from the kept copies";
    for (const auto& path : kept) {  // the same length, other bytes
        std::string bytes = read_file(path.string());
        // Four bytes in the middle change and the length stays, so comparing sizes alone would not
        // notice the damage. The search at the end relies on the fonts themselves not holding
        // XXXX.
        bytes.replace(bytes.size() / 2, 4, "XXXX");
        std::ofstream(path, std::ios::binary) << bytes;
    }
    EXPECT_EQ(glyphs(), first) << "a damaged copy is not used";
    for (const auto& path : kept) EXPECT_EQ(read_file(path.string()).find("XXXX"), std::string::npos) << path;
}

TEST(Font, MissingFontFilesGiveWarningsAndAPicture) {
    // This setting outlives the test, so it must be undone before the end. No ASSERT stands in
    // between that could leave early.
    font_set_dirs("/nonexistent-fonts", "/nonexistent-fonts");
    testing::internal::CaptureStderr();
    Glyph16 g;
    EXPECT_FALSE(font_glyph('A', g));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("shnm8x16r.pcf.gz"), std::string::npos);
    EXPECT_NE(err.find("shnmk16.pcf.gz"), std::string::npos);
    EXPECT_NE(err.find("unifont_jp.hex"), std::string::npos);
    // There is no fixture here to clear the text screen. A character whose glyph is missing must
    // not make writing the picture fail.
    kit_text_reset();
    kit_put_text(0, 0, "A", 37);
    std::string error;
    std::string path = ::testing::TempDir() + "kegwise_nofont_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(write_screen_png(path, error)) << error;
    std::remove(path.c_str());
    // Null brings back the usual directories. The glyph that was missing above must then be found,
    // so the earlier failure may not be remembered.
    font_set_dirs(nullptr, nullptr);
    EXPECT_TRUE(font_glyph('A', g));
}

}  // namespace
