#pragma once
// Terminal frames as the bytes that bring a terminal from what it shows to
// the next frame: only changed cells are sent. Pure functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/term_render.h"

enum class ColourDepth : std::uint8_t { Eight, Indexed256, Direct };

// COLORTERM truecolor or 24bit: direct colour; else by terminfo's colour count.
ColourDepth colour_depth_for(std::string_view colorterm, int terminfo_colours);

int nearest_indexed256(Rgb c);  // 16..255 (the cube and the grey ramp; 0..15 vary by terminal)
int nearest_basic8(Rgb c);      // ANSI 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white

// The SGR sequence for the pair. With eight colours, a pair that would become
// one colour (different colours on the machine) gets a readable foreground.
std::string sgr_colours(Rgb fg, Rgb bg, ColourDepth depth);

// How wide the terminal shows characters of ambiguous width (found out at start-up).
enum class AmbiguousWidth : std::uint8_t { Unknown, Narrow, Wide };

struct TermView {
    ColourDepth depth = ColourDepth::Direct;
    AmbiguousWidth ambiguous = AmbiguousWidth::Unknown;
    int origin_col = 0, origin_row = 0;  // where the 80 x 25 screen starts, terminal cells from 0
};

// What the terminal shows now, as far as the renderer knows.
struct TermShown {
    TermFrame frame;
    bool valid = false;  // false: nothing known (after a clear); every cell is sent
    bool colours_known = false;
    Rgb fg, bg;
    // The terminal's own cursor as the bytes sent left it: its place in the
    // screen's cells (-1: not known), shown or not, its shape.
    int col = -1, row = -1;
    enum class Known : std::uint8_t { No, Off, On };
    Known visible = Known::No;  // On: shown
    Known thin = Known::No;     // On: the thin (underline) shape, Off: the block
};

// Nothing is known of the terminal any more (it was cleared, resized or
// written to by another): the next frame sends every cell and the cursor.
void forget_shown(TermShown& shown);

// The bytes that show `next`; afterwards `shown` holds it. Only changed
// cells are sent, the cursor moved and the colours set only where the
// terminal's own differ. Two-cell characters of ambiguous width are followed
// by an explicit cursor move, so every later cell keeps its column whatever
// width the terminal gives them.
std::string render_changes(const TermFrame& next, TermShown& shown, const TermView& view);

// The bytes that bring the terminal's cursor to the text cursor's place,
// visibility and shape: only what differs from `shown`, which then holds it.
std::string cursor_changes(const TextCursor& cursor, TermShown& shown, const TermView& view);
