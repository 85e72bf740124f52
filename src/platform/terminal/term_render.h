#pragma once
// The PC-9801 screen as terminal cells: the text screen over the graphics
// plane, composed into characters and colours. Pure functions over the
// state passed in; no terminal is touched.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/display_options.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The eight fixed text colours (0 black, 1 blue, 2 red ... 7 white).
Rgb text_colour_rgb(int colour);
// A palette entry of the plane (levels 0..15 scaled to 0..255).
Rgb palette_rgb(const GraphicsPlane& plane, int index);

// What the plane shows in one cell: its main colour, the colour of what is
// drawn on it (lines, box edges, the graph) and where, as Braille dots
// (bit n is dot n + 1: the 2 x 4 dots each stand for 4 x 4 pixels).
struct PlaneCell {
    Rgb bg, ink;
    std::uint8_t dots = 0;
};
struct PlaneCells {
    PlaneCell cell[kTextRows][kTextCols];
};
// A hidden plane shows black.
void summarize_plane(const GraphicsPlane& plane, PlaneCells& out);

// One terminal cell. A two-cell character sits in its left cell (cells 2);
// the right cell holds ch 0, cells 0 and the same colours.
struct TermCell {
    char32_t ch = U' ';
    std::uint8_t cells = 1;
    Rgb fg, bg{};
    bool operator==(const TermCell&) const = default;
};
struct TermFrame {
    std::array<std::array<TermCell, kTextCols>, kTextRows> cell{};
    bool operator==(const TermFrame&) const = default;
};

// The Unicode character a text cell shows (the strike and spare marks as
// U+FF38 and U+FF0F); U+0020 for codes that show nothing.
char32_t cell_character(std::uint16_t code, CellPart part);

// How the terminal stands in for what its font or its language lacks.
struct TermLook {
    PlaneStyle plane = PlaneStyle::Braille;
    SplitMarks split_marks = SplitMarks::Circled;
    bool yen_and_overline = false;  // 0x5C and 0x7E as the Japanese machine shows them: ¥ and ‾
};

// The character that stands for the plane's drawing in a cell with the
// given Braille dots, in block style: a straight line, a corner or a
// crossing as a box-drawing line (the neighbours' dots tell whether a line
// goes on across the cell's edge), anything else as quarter blocks.
// `up`, `down`, `left`, `right`: the dots of the cells around (0 at the
// screen's edge).
char32_t block_character(std::uint8_t dots, std::uint8_t up, std::uint8_t down, std::uint8_t left, std::uint8_t right);

// Text over the plane: a shown, non-blank or reversed character is text in
// its attribute's colour on the plane's main colour (reversed: the other way
// round); elsewhere the plane's drawing shows as the look says (Braille
// dots, blocks, or only the plane's colour).
void compose_frame(const TextScreen& text, const PlaneCells& plane, TermFrame& out, const TermLook& look = {});

// Writes a line of UTF-8 text (laid out as Shift-JIS cells) over one row of
// a frame, from column 0, cut at the row's end; the rest of the row is blank.
void overlay_row(TermFrame& frame, int row, std::string_view utf8, Rgb fg, Rgb bg);

// True for characters every terminal shows two columns wide (East Asian Wide
// and Fullwidth); the rest of the two-cell characters (circled digits, Greek,
// box drawing ...) have an ambiguous width.
bool surely_wide(char32_t cp);

// Text the program wrote (standard error): UTF-8 as it is, else read as Shift-JIS.
std::string text_as_utf8(std::string_view text);

// The message shown while the terminal is smaller than the screen, as the
// lines of a cols x rows terminal: wrapped at spaces so that the size needed
// ("80 × 25") and the present size always show; a shorter form where the
// whole does not fit. `times_cols` is how many columns the terminal gives
// the "×" (2 in terminals that show ambiguous-width characters wide).
std::vector<std::string> too_small_lines(int cols, int rows, int times_cols);
