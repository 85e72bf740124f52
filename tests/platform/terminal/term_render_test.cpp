#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/sjis.h"
#include "platform/terminal/term_output.h"
#include "platform/terminal/term_render.h"

namespace {

// Red, green and blue from 0 to 15. The expected colours below are these times 17: entry 9 has
// blue 10 and gives 170, entry 8 has 7 and gives 119.
constexpr std::uint8_t kPc98Palette[16][3] = {
    {0, 0, 0},   {0, 0, 15},  {15, 0, 0},  {15, 0, 15}, {0, 15, 0},  {0, 15, 15}, {15, 15, 0},  {15, 15, 15},
    {7, 7, 7},   {0, 0, 10},  {10, 0, 0},  {10, 0, 10}, {0, 10, 0},  {0, 10, 10}, {10, 10, 0}, {10, 10, 10},
};

std::unique_ptr<GraphicsPlane> plane_filled(std::uint8_t colour) {
    auto p = std::make_unique<GraphicsPlane>();
    for (auto& row : p->pixel)
        for (auto& px : row) px = colour;
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k) p->palette[i][k] = kPc98Palette[i][k];
    // Without this the plane's colours do not count and text stands on black, as the end of
    // TextColoursOverThePlane shows.
    p->shown = true;
    return p;
}

// Writes Shift-JIS text into cells the way the screen model lays it out.
void put(TextScreen& ts, int col, int row, const std::string& sjis, std::uint8_t attr) {
    for (std::size_t i = 0; i < sjis.size() && col < kTextCols; ++i) {
        // Unsigned, because Shift-JIS lead bytes lie above 0x7F and a plain char could make them
        // negative.
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        // A lead byte at the very end has no partner and is stored as a single cell.
        if (sjis_is_lead(b) && i + 1 < sjis.size()) {
            // The increment inside also steps over the second byte. The bytes 0x82 and 0xA0 make
            // the code 0x82A0.
            const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i]));
            // Both halves hold the full code and attribute; only the part tells left from right.
            ts.cell[row][col++] = {code, attr, CellPart::Left};
            ts.cell[row][col++] = {code, attr, CellPart::Right};
        } else {
            ts.cell[row][col++] = {b, attr, CellPart::Single};
        }
    }
}

// A terminal as far as layout goes: it places characters at its cursor,
// two columns for wide ones, `ambiguous` columns for ambiguous ones, and
// follows cursor moves. Colours are ignored.
struct MiniTerminal {
    int ambiguous = 1;
    std::vector<std::u32string> grid = std::vector<std::u32string>(kTextRows, std::u32string(kTextCols, U' '));
    int col = 0, row = 0;
    int top = 0, bottom = kTextRows - 1;  // the scroll region

    int width(char32_t cp) const {
        if (surely_wide(cp)) return 2;
        if (cp < 0x80 || (cp >= 0x2800 && cp <= 0x28FF) || (cp >= 0xFF61 && cp <= 0xFF9F)) return 1;
        return ambiguous;
    }
    void feed(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
                std::size_t j = i + 2;
                while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) ++j;
                const std::string params = s.substr(i + 2, j - i - 2);
                // A parameter left out (or 0) is 1.
                const std::size_t semi = params.find(';');
                const auto param = [&](int k) {
                    const std::string p = k == 0 ? params.substr(0, semi)
                                                 : semi == std::string::npos ? std::string() : params.substr(semi + 1);
                    return p.empty() || std::stoi(p) == 0 ? 1 : std::stoi(p);
                };
                if (s[j] == 'H') {
                    row = param(0) - 1;
                    col = param(1) - 1;
                }
                if (s[j] == 'G') col = param(0) - 1;
                if (s[j] == 'C') col = std::min(col + param(0), kTextCols - 1);
                if (s[j] == 'D') col = std::max(col - param(0), 0);
                if (s[j] == 'r') {
                    top = params.empty() ? 0 : param(0) - 1;
                    bottom = params.empty() ? kTextRows - 1 : param(1) - 1;
                    row = col = 0;
                }
                i = j + 1;
                continue;
            }
            if (s[i] == '\n' || s.compare(i, 2, "\x1bM") == 0) {  // index, reverse index
                const bool up = s[i] == '\n';
                i += up ? 1 : 2;
                if (row != (up ? bottom : top)) {
                    row += up ? 1 : -1;
                    continue;
                }
                if (up) grid.erase(grid.begin() + top), grid.insert(grid.begin() + bottom, std::u32string(kTextCols, U' '));
                else grid.erase(grid.begin() + bottom), grid.insert(grid.begin() + top, std::u32string(kTextCols, U' '));
                continue;
            }
            if (s[i] == '\b') {
                col = col > 0 ? col - 1 : 0;
                ++i;
                continue;
            }
            int len = 1;
            const char32_t cp = utf8_decode(std::string_view(s).substr(i), len);
            i += static_cast<std::size_t>(len);
            const int w = width(cp);
            if (col + w > static_cast<int>(grid[row].size())) continue;
            grid[row][col] = cp;
            if (w == 2) grid[row][col + 1] = 0;
            col += w;
        }
    }
};

std::string sjis(const char* utf8) { return utf8_to_sjis(utf8); }

}  // namespace

// A character of ambiguous width may move the terminal's cursor by one column or two, and
// everything after it in the row would slip if the renderer relied on a wrong guess. The row mixes
// such characters with wide and narrow ones, and each must land in its own column.
TEST(TermRender, CircledDigitsKeepTheGridWhateverTheAmbiguousWidth) {
    TextScreen ts;
    put(ts, 0, 3, sjis("①② ③Ｘ／ab 日本ΑΒ─end"), 1);
    auto plane = plane_filled(15);
    PlaneCells pc;
    summarize_plane(*plane, pc);
    TermFrame frame;
    compose_frame(ts, pc, frame);
    struct Case { AmbiguousWidth told; int actual; };
    // When the width is unknown, both real widths have to work. When it is told, only the matching
    // terminal is tried.
    const Case cases[] = {{AmbiguousWidth::Unknown, 1}, {AmbiguousWidth::Unknown, 2},
                          {AmbiguousWidth::Narrow, 1},  {AmbiguousWidth::Wide, 2}};
    for (const Case& c : cases) {
        MiniTerminal term;
        term.ambiguous = c.actual;
        TermShown shown;
        term.feed(render_changes(frame, shown, TermView{ColourDepth::Direct, c.told, 0, 0}));
        const std::u32string& r = term.grid[3];
        SCOPED_TRACE("told " + std::to_string(static_cast<int>(c.told)) + " actual " + std::to_string(c.actual));
        // The index is the screen column. Full-width characters take two, so ① at 0 puts ② at 2,
        // and the space at column 4 puts ③ at 5.
        EXPECT_EQ(r[0], U'①');
        EXPECT_EQ(r[2], U'②');
        EXPECT_EQ(r[5], U'③');
        EXPECT_EQ(r[7], U'Ｘ');
        EXPECT_EQ(r[9], U'／');
        EXPECT_EQ(r[11], U'a');
        EXPECT_EQ(r[12], U'b');
        EXPECT_EQ(r[14], U'日');
        EXPECT_EQ(r[18], U'Α');
        EXPECT_EQ(r[20], U'Β');
        EXPECT_EQ(r[22], U'─');
        EXPECT_EQ(r.substr(24, 3), U"end");
    }
}

// xterm with cjkWidth paints a narrow glyph's width only: the two cells of
// a character of ambiguous width are cleared in its colours before it is
// written, whatever width the terminal gives it.
TEST(TermRender, AmbiguousCharacterOverCellsClearedFirst) {
    TextScreen ts;
    put(ts, 4, 0, sjis("×±"), 225);
    auto plane = plane_filled(9);
    PlaneCells pc;
    summarize_plane(*plane, pc);
    TermFrame frame;
    compose_frame(ts, pc, frame);
    for (AmbiguousWidth told : {AmbiguousWidth::Wide, AmbiguousWidth::Unknown}) {
        TermShown shown;
        const std::string out = render_changes(frame, shown, TermView{ColourDepth::Direct, told, 0, 0});
        EXPECT_NE(out.find("\x1b[38;2;255;255;255m  \x1b[5G×\x1b[7G  \x1b[7G±\x1b[9G"),
                  std::string::npos)
            << static_cast<int>(told);
    }
}

// "score 123" on row 0 over a plane of colour 9, composed into `frame`.
struct ScoreScreen {
    TextScreen ts;
    PlaneCells pc;
    TermFrame frame;
    ScoreScreen() {
        put(ts, 0, 0, "score 123", 225);
        // The plane exists only for this statement. Its summary is enough for composing, so the
        // text can change later without a new plane.
        summarize_plane(*plane_filled(9), pc);
        compose();
    }
    // Has to be called after each put, as the renderer sees only the frame and not the text
    // screen.
    void compose() { compose_frame(ts, pc, frame); }
};

TEST(TermRender, OnlyChangedCellsAreSent) {
    ScoreScreen s;
    TermShown shown;
    const TermView view{ColourDepth::Direct, AmbiguousWidth::Wide, 2, 1};
    EXPECT_GT(render_changes(s.frame, shown, view).size(), 2000u);
    EXPECT_EQ(render_changes(s.frame, shown, view), "");
    put(s.ts, 8, 0, "4", 225);
    s.compose();
    // Origin (2, 1): terminal row 2, column 11; a new frame's first colours reset every attribute.
    EXPECT_EQ(render_changes(s.frame, shown, view), "\x1b[2;11H\x1b[0;38;2;255;255;255;48;2;0;0;170m4");
}

// After the first frame, a change sends only the cells that changed and the
// cursor's state only where it changed. Each frame begins with an absolute
// move and a reset (another program may have written since); inside a
// frame the terminal's own cursor, left after the last cell sent, is not
// moved again when it stands right.
TEST(TermRender, AChangeSendsOnlyWhatDiffers) {
    const std::string text_colours = "\x1b[0;38;2;255;255;255;48;2;0;0;170m";
    struct Case {
        const char* what;
        TextCursor before, after;
        std::vector<std::pair<int, const char*>> cells;  // (column of row 0, text) written after the first frame
        std::string bytes;
    };
    const TextCursor hidden{0, 0, false, false}, at8{8, 0, true, false};
    const Case cases[] = {
        {"nothing", at8, at8, {}, ""},
        {"one cell, no cursor", hidden, hidden, {{8, "4"}}, "\x1b[;9H" + text_colours + "4"},
        {"a key typed at the cursor", at8, {9, 0, true, false}, {{8, "4"}}, "\x1b[;9H" + text_colours + "4"},
        // The unchanged cells between, in the colours in force, are shorter than the move.
        {"two cells of a row", hidden, hidden, {{2, "X"}, {6, "Y"}}, "\x1b[;3H" + text_colours + "Xre Y"},
        {"two cells a move apart", hidden, hidden, {{2, "X"}, {7, "Y"}}, "\x1b[;3H" + text_colours + "X\x1b[8GY"},
        {"two cells far apart: forward by a count", hidden, hidden, {{2, "X"}, {12, "Y"}},
         "\x1b[;3H" + text_colours + "X\x1b[9CY"},
        {"the cursor along its row", at8, {3, 0, true, false}, {}, "\x1b[;4H"},
        {"the cursor back one", at8, {7, 0, true, false}, {}, "\x1b[;8H"},
        {"the cell before the cursor", at8, at8, {{7, "4"}}, "\x1b[;8H" + text_colours + "4"},
        {"the cursor back over the cell just written", hidden, {7, 0, true, false}, {{7, "4"}},
         "\x1b[;8H" + text_colours + "4\b\x1b[1 q\x1b[?25h"},
        {"the cursor to another row", at8, {3, 5, true, false}, {}, "\x1b[6;4H"},
        {"the cursor hidden", at8, hidden, {}, "\x1b[?25l"},
        {"the cursor shown", hidden, at8, {}, "\x1b[;9H\x1b[1 q\x1b[?25h"},  // its shape not yet sent
        {"the cursor thin", at8, {8, 0, true, true}, {}, "\x1b[3 q"},
    };
    const TermView view{ColourDepth::Direct, AmbiguousWidth::Wide, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreScreen s;
        const TermFrame& frame = s.frame;
        TermShown shown;
        MiniTerminal term;
        term.feed(render_changes(frame, shown, view));
        term.feed(cursor_changes(c.before, shown, view));
        for (const auto& [col, text] : c.cells) put(s.ts, col, 0, text, 225);
        s.compose();
        std::string bytes = render_changes(frame, shown, view);
        bytes += cursor_changes(c.after, shown, view);
        EXPECT_EQ(bytes, c.bytes);
        term.feed(bytes);
        std::u32string row0(term.grid[0].begin(), term.grid[0].begin() + 9);
        std::u32string want;
        for (int i = 0; i < 9; ++i) want += frame.cell[0][i].ch;
        EXPECT_TRUE(row0 == want) << "the terminal shows the frame";
        if (c.after.shown) {
            EXPECT_EQ(std::make_pair(term.col, term.row), std::make_pair(c.after.col, c.after.row));
        }
    }
}

// A frame that changes one cell (the clock's second) sends the least that
// shows it whatever another program did to the terminal since: one
// absolute move in its shortest form (a row or column of 1 left out), one
// SGR that resets every attribute and sets both colours, and the character.
TEST(TermRender, OneCellChangeIsOneMoveOneSgrAndTheCharacter) {
    struct Case {
        int col, row, origin_col, origin_row;
        ColourDepth depth;
        std::string bytes;
    };
    const std::string indexed = "\x1b[0;38;5;231;48;5;19m", eight = "\x1b[0;37;44m";
    const Case cases[] = {
        {28, 15, 0, 0, ColourDepth::Indexed256, "\x1b[16;29H" + indexed + "6"},
        {0, 15, 0, 0, ColourDepth::Indexed256, "\x1b[16H" + indexed + "6"},
        {28, 0, 0, 0, ColourDepth::Indexed256, "\x1b[;29H" + indexed + "6"},
        {0, 0, 0, 0, ColourDepth::Indexed256, "\x1b[H" + indexed + "6"},
        {0, 0, 2, 1, ColourDepth::Eight, "\x1b[2;3H" + eight + "6"},  // the screen centred in a larger terminal
        {79, 24, 0, 3, ColourDepth::Eight, "\x1b[28;80H" + eight + "6"},
    };
    PlaneCells pc;
    summarize_plane(*plane_filled(9), pc);
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col) + " row " + std::to_string(c.row));
        const TermView view{c.depth, AmbiguousWidth::Narrow, c.origin_col, c.origin_row};
        TextScreen ts;
        put(ts, c.col, c.row, "5", 225);
        TermFrame frame;
        compose_frame(ts, pc, frame);
        TermShown shown;
        MiniTerminal term;
        term.grid.assign(kTextRows + 4, std::u32string(kTextCols + 4, U' '));  // room for the origin
        term.feed(render_changes(frame, shown, view));
        term.feed("\n\bx");  // another program's output moves the cursor and writes
        put(ts, c.col, c.row, "6", 225);
        compose_frame(ts, pc, frame);
        const std::string bytes = render_changes(frame, shown, view);
        EXPECT_EQ(bytes, c.bytes);
        term.feed(bytes);
        EXPECT_EQ(term.grid[static_cast<std::size_t>(c.row + c.origin_row)][static_cast<std::size_t>(c.col + c.origin_col)],
                  U'6');
    }
}

// Between two changed cells, an unchanged one is written again only in the
// colours in force: one in other colours is passed over with a move.
TEST(TermRender, AnUnchangedCellIsWrittenAgainOnlyInTheColoursInForce) {
    PlaneCells pc;
    summarize_plane(*plane_filled(9), pc);
    const TermView view{ColourDepth::Indexed256, AmbiguousWidth::Narrow, 0, 0};
    for (const std::uint8_t between : {std::uint8_t{225}, std::uint8_t{65}}) {  // white, red
        SCOPED_TRACE(static_cast<int>(between));
        TextScreen ts;
        put(ts, 0, 0, "a", 225);
        put(ts, 1, 0, "X", between);
        put(ts, 2, 0, "b", 225);
        TermFrame frame;
        compose_frame(ts, pc, frame);
        TermShown shown;
        render_changes(frame, shown, view);
        put(ts, 0, 0, "A", 225);
        put(ts, 2, 0, "B", 225);
        compose_frame(ts, pc, frame);
        EXPECT_EQ(render_changes(frame, shown, view),
                  std::string("\x1b[H\x1b[0;38;5;231;48;5;19mA") + (between == 225 ? "X" : "\x1b[C") + "B");
    }
}

// Cleared, the terminal is sent everything again, the cursor included.
TEST(TermRender, ForgottenShowsEverythingAgain) {
    const ScoreScreen s;
    const TermFrame& frame = s.frame;
    TermShown shown;
    const TermView view{ColourDepth::Direct, AmbiguousWidth::Wide, 0, 0};
    const TextCursor at8{8, 0, true, false};
    // The cursor comes second, since drawing cells moves the terminal's cursor away from its
    // place.
    const auto show = [&] {
        std::string bytes = render_changes(frame, shown, view);
        return bytes + cursor_changes(at8, shown, view);
    };
    const std::string first = show();
    forget_shown(shown);
    // Equal to the first output, so nothing of the old record survived, neither colours nor cursor
    // shape.
    EXPECT_EQ(show(), first);
    EXPECT_EQ(cursor_changes(at8, shown, view), "");
}

TEST(TermRender, TextColoursOverThePlane) {
    TextScreen ts;
    // The attribute holds the colour in its top three bits, reverse in the bit worth 4 and
    // visibility in the bit worth 1. So 225 is 7 * 32 + 1, white and shown, and 37 is 32 + 4 + 1,
    // blue, reversed and shown. A plain 1 is black text.
    put(ts, 0, 0, "T", 225);                  // white on the title bar
    put(ts, 0, 5, "R", 37);                   // blue reversed on the work area
    // Two codes that must come out as the full-width Ｘ and ／ checked below.
    ts.cell[5][2] = {0xEBA0, 1, CellPart::Left};
    ts.cell[5][3] = {0xEBA0, 1, CellPart::Right};
    ts.cell[5][4] = {0xEB9F, 1, CellPart::Left};
    ts.cell[5][5] = {0xEB9F, 1, CellPart::Right};
    ts.cell[5][7] = {'H', 0, CellPart::Single};  // not shown
    auto plane = plane_filled(15);
    // The first 16 pixel lines lie under text row 0, so that row has colour 9 behind it and the
    // rows below keep 15.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kGraphWidth; ++x) plane->pixel[y][x] = 9;
    PlaneCells pc;
    summarize_plane(*plane, pc);
    TermFrame f;
    compose_frame(ts, pc, f);
    const Rgb white{255, 255, 255}, blue{0, 0, 255}, dark_blue{0, 0, 170}, light_grey{170, 170, 170};
    EXPECT_EQ(f.cell[0][0], (TermCell{U'T', 1, white, dark_blue}));
    // A blank cell has its background as text colour too, so it compares equal whatever lies
    // behind it.
    EXPECT_EQ(f.cell[0][1], (TermCell{U' ', 1, dark_blue, dark_blue}));
    // Reversed, the text's blue becomes the background and the plane's grey the letter.
    EXPECT_EQ(f.cell[5][0], (TermCell{U'R', 1, light_grey, blue}));
    EXPECT_EQ(f.cell[5][2], (TermCell{U'Ｘ', 2, {}, light_grey}));
    // The right half of a wide character takes no cells of its own; the left one already counts 2.
    EXPECT_EQ(f.cell[5][3].cells, 0);
    EXPECT_EQ(f.cell[5][4].ch, U'／');
    EXPECT_EQ(f.cell[5][7], (TermCell{U' ', 1, light_grey, light_grey}));
    plane->shown = false;
    // compose_frame reads only the summary, so hiding the plane has no effect until this is done
    // again.
    summarize_plane(*plane, pc);
    compose_frame(ts, pc, f);
    EXPECT_EQ(f.cell[0][0], (TermCell{U'T', 1, white, {}}));
}

TEST(TermRender, PlaneDrawingShowsAsBrailleWhereNoTextIs) {
    TextScreen ts;
    put(ts, 0, 1, "x", 1);
    auto plane = plane_filled(15);
    for (int x = 0; x < kGraphWidth; ++x) plane->pixel[31][x] = 8;  // a groove's shade line
    for (int y = 64; y < 96; ++y) plane->pixel[y][96] = 8;           // a vertical line at x 96 (column 12)
    for (int y = 64; y < 96; ++y) plane->pixel[y][140] = 8;          // and at x 140, right in column 17
    PlaneCells pc;
    summarize_plane(*plane, pc);
    TermFrame f;
    compose_frame(ts, pc, f);
    const Rgb grey{119, 119, 119}, light_grey{170, 170, 170};
    EXPECT_EQ(f.cell[1][0], (TermCell{U'x', 1, {}, light_grey}));  // text hides the line beneath
    // The text takes columns 5 to 7. The space at 6 lies between words and stays blank, while the
    // line shows again from column 8.
    put(ts, 5, 1, "a b", 1);
    compose_frame(ts, pc, f);
    EXPECT_EQ(f.cell[1][6], (TermCell{U' ', 1, light_grey, light_grey}));  // a space between words
    EXPECT_EQ(f.cell[1][8].ch, U'⣀');
    EXPECT_EQ(f.cell[1][1], (TermCell{U'⣀', 1, grey, light_grey}));
    EXPECT_EQ(f.cell[4][12], (TermCell{U'⡇', 1, grey, light_grey}));
    EXPECT_EQ(f.cell[5][17].ch, U'⢸');
    EXPECT_EQ(f.cell[4][11].ch, U' ');
}

TEST(TermRender, ColourDepthAndNearestColours) {
    struct Case {
        ColourClues clues;
        ColourDepth depth;
    };
    const Case cases[] = {
        {{"truecolor", "xterm-256color", false, 256, false}, ColourDepth::Direct},
        {{"truecolor", "xterm", false, 8, false}, ColourDepth::Direct},
        {{"24bit", "alacritty", false, 256, false}, ColourDepth::Direct},
        {{"", "xterm-direct", false, 1 << 24, false}, ColourDepth::Direct},
        {{"", "foot", false, 256, true}, ColourDepth::Direct},  // terminfo's RGB or Tc
        {{"", "xterm-256color", false, 256, false}, ColourDepth::Indexed256},
        {{"", "xterm", false, 8, false}, ColourDepth::Eight},
        // GNU screen started from a terminal that set COLORTERM drops 24-bit colour.
        {{"truecolor", "screen", false, 8, false}, ColourDepth::Eight},
        {{"truecolor", "screen.xterm-256color", false, 256, false}, ColourDepth::Indexed256},
        {{"truecolor", "screen-256color", true, 256, false}, ColourDepth::Direct},  // tmux calls itself screen
        {{"truecolor", "linux", false, 8, false}, ColourDepth::Eight},
        {{"truecolor", "rxvt-unicode-256color", false, 256, false}, ColourDepth::Indexed256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour_depth_for(c.clues), c.depth) << c.clues.colorterm << " " << c.clues.term;
    }
    EXPECT_EQ(nearest_indexed256({255, 0, 0}), 196);
    EXPECT_EQ(nearest_indexed256({0, 0, 170}), 19);
    EXPECT_EQ(nearest_indexed256({170, 170, 170}), 248);
    EXPECT_EQ(nearest_basic8({0, 0, 170}), 4);
    EXPECT_EQ(nearest_basic8({170, 170, 170}), 7);
    EXPECT_EQ(sgr_colours({255, 255, 255}, {0, 0, 170}, ColourDepth::Direct), "\x1b[0;38;2;255;255;255;48;2;0;0;170m");
    EXPECT_EQ(sgr_colours({255, 255, 255}, {0, 0, 170}, ColourDepth::Indexed256), "\x1b[0;38;5;231;48;5;19m");
    EXPECT_EQ(sgr_colours({255, 255, 255}, {0, 0, 170}, ColourDepth::Eight), "\x1b[0;37;44m");
    // Black text on grey would become black on black with eight colours.
    EXPECT_EQ(sgr_colours({0, 0, 0}, {119, 119, 119}, ColourDepth::Eight), "\x1b[0;37;40m");
    for (int c = 0; c < 8; ++c) {
        const Rgb rgb = text_colour_rgb(c);
        EXPECT_EQ(rgb.b != 0, (c & 1) != 0);
        EXPECT_EQ(rgb.r != 0, (c & 2) != 0);
        EXPECT_EQ(rgb.g != 0, (c & 4) != 0);
    }
}

TEST(TermRender, OverlayRowCutsAtTheRowEnd) {
    TermFrame f;
    overlay_row(f, 2, std::string(90, 'e') + "①", {255, 0, 0}, {});
    EXPECT_EQ(f.cell[2][79].ch, U'e');
    // The ① would need columns 79 and 80, and the row ends at 79. It is left out whole and its
    // place blanked, so the e from the first call is gone too.
    overlay_row(f, 2, std::string(79, 'e') + "①", {255, 0, 0}, {});
    EXPECT_EQ(f.cell[2][79].ch, U' ');
    overlay_row(f, 2, "bad ①", {255, 0, 0}, {});
    EXPECT_EQ(f.cell[2][4].ch, U'①');
    EXPECT_EQ(f.cell[2][4].cells, 2);
    // Shorter text clears the rest of the row; the e written here before must not remain.
    EXPECT_EQ(f.cell[2][6].ch, U' ');
}

// The message of a terminal too small for the screen keeps the size needed
// and the present size whole, on one line each, at any width.
TEST(TermRender, TooSmallMessageWrapsToTheWidth) {
    struct Case {
        int cols, rows, times_cols;
    };
    const Case cases[] = {{79, 25, 1}, {80, 24, 1}, {70, 30, 1}, {40, 10, 1}, {40, 10, 2},
                          {38, 9, 1},  {20, 4, 2},  {16, 3, 1},  {12, 2, 1}};
    for (const Case& c : cases) {
        const std::string present = std::to_string(c.cols) + " × " + std::to_string(c.rows);
        SCOPED_TRACE(present + ", × " + std::to_string(c.times_cols) + " wide");
        const std::vector<std::string> lines = too_small_lines(c.cols, c.rows, c.times_cols);
        ASSERT_LE(lines.size(), static_cast<std::size_t>(c.rows));
        std::string all;
        for (const std::string& line : lines) {
            int width = 0;
            for (std::size_t i = 0; i < line.size(); ++i) width += line.compare(i, 2, "×") == 0 ? (++i, c.times_cols) : 1;
            EXPECT_LE(width, c.cols) << line;
            EXPECT_EQ(line.find('\x01'), std::string::npos) << line;
            all += line + "\n";
        }
        if (c.cols >= 12) {
            EXPECT_NE(all.find("80 × 25"), std::string::npos) << all;
            EXPECT_NE(all.find(present), std::string::npos) << all;
        }
        if (c.cols >= 38) {
            EXPECT_NE(all.find("larger"), std::string::npos) << all;
        }
    }
}

// Colours are compared as the terminal gets them: after the reduction to its
// depth, only the colour that changed is sent, and a blank's foreground,
// which shows nowhere, is never a reason to send anything.
TEST(TermRender, ColoursSentOnlyWhereTheTerminalsDiffer) {
    const Rgb white{255, 255, 255}, blue{0, 0, 170}, light_blue{0, 0, 255}, red{255, 0, 0}, grey{170, 170, 170};
    const auto row_of = [&](std::initializer_list<TermCell> cells) {
        TermFrame f;
        for (auto& c : f.cell[0]) c = TermCell{U' ', 1, grey, grey};
        int col = 0;
        for (const TermCell& c : cells) f.cell[0][col++] = c;
        return f;
    };
    struct Case {
        const char* what;
        ColourDepth depth;
        TermFrame frame;
        const char* bytes;  // row 0, columns 0 to 3
    };
    const Case cases[] = {
        {"the foreground alone", ColourDepth::Direct,
         row_of({{U'a', 1, white, blue}, {U'b', 1, red, blue}}), "\x1b[H\x1b[0;38;2;255;255;255;48;2;0;0;170ma\x1b[38;2;255;0;0mb"},
        {"the background alone", ColourDepth::Indexed256,
         row_of({{U'a', 1, white, blue}, {U'b', 1, white, grey}}), "\x1b[H\x1b[0;38;5;231;48;5;19ma\x1b[48;5;248mb"},
        {"a blank's foreground ignored", ColourDepth::Direct,
         row_of({{U'a', 1, white, blue}, {U' ', 1, red, blue}, {U' ', 1, blue, blue}, {U'b', 1, white, blue}}),
         "\x1b[H\x1b[0;38;2;255;255;255;48;2;0;0;170ma  b"},
        {"a blank first: the reset leaves the foreground to send", ColourDepth::Direct,
         row_of({{U' ', 1, red, blue}, {U'b', 1, white, blue}}), "\x1b[H\x1b[0;48;2;0;0;170m \x1b[38;2;255;255;255mb"},
        {"two blues that are one of the eight colours", ColourDepth::Eight,
         row_of({{U'a', 1, white, blue}, {U'b', 1, white, light_blue}}), "\x1b[H\x1b[0;37;44mab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TermShown shown;
        const std::string out = render_changes(c.frame, shown, TermView{c.depth, AmbiguousWidth::Narrow, 0, 0});
        // The rest of the row: grey blanks, after one background change where the last cell's differs.
        int used = 0;
        while (used < kTextCols && !(c.frame.cell[0][used] == TermCell{U' ', 1, grey, grey})) ++used;
        const bool grey_last = c.frame.cell[0][used - 1].bg == grey;
        const std::string grey_bg = c.depth == ColourDepth::Direct       ? "\x1b[48;2;170;170;170m"
                                    : c.depth == ColourDepth::Indexed256 ? "\x1b[48;5;248m"
                                                                         : "\x1b[47m";
        const std::string want = c.bytes + (grey_last ? "" : grey_bg) + std::string(kTextCols - used, ' ');
        EXPECT_EQ(out.substr(0, out.find("\x1b[2H")), want);
    }
}

// Each frame's first write is placed absolutely and resets every attribute,
// whatever another program did between two frames (a stray newline moves
// the cursor; reverse or underline left on).
TEST(TermRender, EachFrameStartsAbsoluteAndReset) {
    ScoreScreen s;
    TermShown shown;
    const TermView view{ColourDepth::Direct, AmbiguousWidth::Wide, 0, 0};
    render_changes(s.frame, shown, view);
    for (const char* second : {"1", "2", "3"}) {
        put(s.ts, 8, 0, second, 225);
        s.compose();
        EXPECT_EQ(render_changes(s.frame, shown, view), "\x1b[;9H\x1b[0;38;2;255;255;255;48;2;0;0;170m" + std::string(second));
    }
}

namespace {

// Braille dots from four rows of two: "X." is the left dot of a row.
std::uint8_t dots_of(const char* rows) {
    static constexpr int kBit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
    std::uint8_t d = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            if (rows[r * 2 + c] == 'X') d = static_cast<std::uint8_t>(d | 1u << kBit[r][c]);
    return d;
}

}  // namespace

// The block style draws straight lines, corners and crossings as box
// drawing, the neighbours telling whether a line goes on past the cell's
// edge, and the rest (the graph) as quarter blocks.
TEST(TermRender, BlockCharactersForThePlanesDrawing) {
    struct Case {
        const char *dots, *up, *down, *left, *right;
        char32_t want;
    };
    const char* none = "........";
    const Case cases[] = {
        {"......XX", none, none, none, none, U'─'},           // a groove's line at the cell's foot
        {"XX..XX..", none, none, none, none, U'─'},           // two lines close: one
        {"X.X.X.X.", none, none, none, none, U'│'},
        {".X.X.X.X", none, none, none, none, U'│'},
        {"XXX.X.X.", none, none, none, none, U'┌'},           // a box's top left corner
        {"XX.X.X.X", none, none, none, none, U'┐'},
        {"XXX.X.X.", "X.X.X.X.", none, "XXXXXXXX", none, U'┼'},  // the line goes on above and to the left
        {"X.X.X.XX", none, none, none, none, U'└'},
        {"X.XXX.X.", none, none, none, none, U'├'},
        {"XX......", "X.X.X.X.", none, none, none, U'─'},     // the line above ends at this edge: a line
        {"XX....XX", none, none, none, none, U'─'},           // a frame's top and bottom: a line
        {"XX.X.XXX", none, none, none, none, U'│'},           // and its right side: the side
        {"X.......", none, none, none, none, U'▘'},
        {"......X.", none, none, none, none, U'▖'},
        {".X.X..X.", none, none, none, none, U'▞'},           // the graph's slope
        {"XXXXXXXX", none, none, none, none, U'█'},
        {"........", none, none, none, none, U' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(block_character(dots_of(c.dots), dots_of(c.up), dots_of(c.down), dots_of(c.left),
                                                             dots_of(c.right))),
                  static_cast<std::uint32_t>(c.want))
            << c.dots;
    }
}

// Fonts without Braille or circled digits: the look in blocks or no plane
// at all, a split's count as a digit in reverse video; Japanese text shows
// the machine's yen sign and overline for 0x5C and 0x7E.
TEST(TermRender, LookForFontsAndLanguage) {
    TextScreen ts;
    put(ts, 0, 1, sjis("④⑩８") + "\\~", 1);
    put(ts, 0, 2, sjis("⑦"), 37);  // in a selection bar
    auto plane = plane_filled(15);
    for (int x = 0; x < kGraphWidth; ++x) plane->pixel[79][x] = 8;  // a line across row 4
    PlaneCells pc;
    summarize_plane(*plane, pc);
    const Rgb black{0, 0, 0}, blue{0, 0, 255}, light_grey{170, 170, 170};
    TermFrame f;
    compose_frame(ts, pc, f);
    EXPECT_EQ(f.cell[1][0], (TermCell{U'④', 2, black, light_grey}));
    EXPECT_EQ(f.cell[1][6].ch, U'\\');
    EXPECT_EQ(f.cell[1][7].ch, U'~');
    EXPECT_EQ(f.cell[4][0].ch, U'⣀');

    compose_frame(ts, pc, f, TermLook{PlaneStyle::Blocks, SplitMarks::Plain, true});
    EXPECT_EQ(f.cell[1][0], (TermCell{U'４', 2, light_grey, black}));
    EXPECT_EQ(f.cell[1][1].cells, 0);
    EXPECT_EQ(f.cell[1][2], (TermCell{U'1', 1, light_grey, black}));  // a count of two digits, a cell each
    EXPECT_EQ(f.cell[1][3], (TermCell{U'0', 1, light_grey, black}));
    EXPECT_EQ(f.cell[1][4], (TermCell{U'８', 2, black, light_grey}));  // a plain eight stays as it is
    EXPECT_EQ(f.cell[1][6].ch, U'¥');
    EXPECT_EQ(f.cell[1][7].ch, U'‾');
    EXPECT_EQ(f.cell[2][0], (TermCell{U'７', 2, blue, light_grey}));  // reversed in the bar: the other way
    EXPECT_EQ(f.cell[4][0].ch, U'─');

    compose_frame(ts, pc, f, TermLook{PlaneStyle::Off, SplitMarks::Circled, false});
    EXPECT_EQ(f.cell[4][0], (TermCell{U' ', 1, light_grey, light_grey}));
    EXPECT_EQ(f.cell[2][0], (TermCell{U'⑦', 2, light_grey, blue}));
}

// The overline has an ambiguous width: where the terminal may show it two
// columns wide, the next cell is placed absolutely.
TEST(TermRender, AmbiguousOverlineKeepsTheNextColumn) {
    TextScreen ts;
    put(ts, 0, 0, "a~b", 1);
    PlaneCells pc;
    summarize_plane(*plane_filled(15), pc);
    TermFrame f;
    compose_frame(ts, pc, f, TermLook{PlaneStyle::Braille, SplitMarks::Circled, true});
    for (const auto& [told, actual] : {std::pair{AmbiguousWidth::Wide, 2}, std::pair{AmbiguousWidth::Unknown, 1},
                                       std::pair{AmbiguousWidth::Narrow, 1}}) {
        MiniTerminal term;
        term.ambiguous = actual;
        TermShown shown;
        term.feed(render_changes(f, shown, TermView{ColourDepth::Direct, told, 0, 0}));
        EXPECT_EQ(term.grid[0][1], U'‾');
        EXPECT_EQ(term.grid[0][2], U'b') << static_cast<int>(told);
    }
}

// The list scrolled by a game: rows that come back two rows higher or lower
// are moved by a scroll of their band, and only the rows it opens are sent;
// the terminal then shows exactly the new frame.
TEST(TermRender, ScrolledRowsMovedByAScrollRegion) {
    const auto screen_of = [](int first_game) {
        TextScreen ts;
        put(ts, 0, 0, "title", 225);
        for (int g = 0; g < 6; ++g) {
            // Each game's row unlike the others', as the games' balls and scores are.
            const std::string balls = "9-X 7/81G-54X X 639/72 ";
            const std::size_t turn = static_cast<std::size_t>(first_game + g) * 5 % balls.size();
            put(ts, 0, 2 + 2 * g, "game " + std::to_string(first_game + g) + " " + balls.substr(turn) + balls.substr(0, turn), 1);
            put(ts, 0, 3 + 2 * g, "score " + std::to_string(100 + 37 * (first_game + g)) + " " + balls.substr(turn), 65);
        }
        put(ts, 0, 20, "panel", 1);
        return ts;
    };
    PlaneCells pc;
    summarize_plane(*plane_filled(15), pc);
    for (const auto& [from, to] : {std::pair{3, 2}, std::pair{2, 3}, std::pair{2, 4}}) {
        SCOPED_TRACE("games from " + std::to_string(from) + " to " + std::to_string(to));
        TermFrame before, after;
        compose_frame(screen_of(from), pc, before);
        compose_frame(screen_of(to), pc, after);
        std::size_t sizes[2] = {};
        for (bool region : {false, true}) {
            const TermView view{ColourDepth::Indexed256, AmbiguousWidth::Narrow, 0, 0, region};
            TermShown shown;
            MiniTerminal term;
            term.feed(render_changes(before, shown, view));
            const std::string bytes = render_changes(after, shown, view);
            term.feed(bytes);
            sizes[region] = bytes.size();
            for (int r = 0; r < kTextRows; ++r) {
                std::u32string want;
                for (int c = 0; c < kTextCols; ++c) want += after.cell[r][c].ch;
                EXPECT_TRUE(term.grid[r] == want) << "row " << r << (region ? " with" : " without") << " the region";
            }
            EXPECT_EQ(bytes.find("\x1b[r") != std::string::npos, region) << bytes.substr(0, 200);
            EXPECT_EQ(render_changes(after, shown, view), "") << "the terminal holds the frame";
        }
        const std::size_t games = static_cast<std::size_t>(std::abs(to - from));
        EXPECT_LT(sizes[1] * (games == 1 ? 2 : 1), sizes[0]) << "one game scrolled costs half the bytes or less";
    }
}
